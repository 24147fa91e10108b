#!/usr/bin/env bash
# Fuzzes the preset and state readers and the AAX controls chunk: builds the libFuzzer targets of
# tests/fuzz with clang (AddressSanitizer + UndefinedBehaviorSanitizer) in a build folder of their
# own and runs each one for a bounded time from the committed seed corpus (copied, so new inputs
# stay out of the tree).
#   OSTREL_FUZZ_SECONDS  seconds per target (default 20)
#   OSTREL_FUZZ_BUILD    build folder (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${OSTREL_FUZZ_SECONDS:-20}
build=${OSTREL_FUZZ_BUILD:-build-fuzz}
jobs=$(nproc)
targets=(fuzz_state_reader fuzz_controller_state fuzz_file_readers fuzz_memo_reader fuzz_aax_controls_chunk)

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" \
  -DOSTREL_SANITIZE=ON -DOSTREL_FUZZ=ON -DBUILD_TESTING=OFF > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp tests/fuzz/corpus/"$target"/* "$corpus"/
  echo "== $target (${seconds}s)"
  log="$build/$target.log"
  if ! (cd "$build" && "./tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
          -print_final_stats=1 "corpus/$target" > "$target.log" 2>&1); then
    tail -n 80 "$log"
    echo "fuzz: $target found a fault (input saved in $build)" >&2
    exit 1
  fi
  grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" "$log" || tail -n 3 "$log"
done
