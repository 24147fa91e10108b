#!/usr/bin/env bash
# Runs the tests in which an audio or timer thread really runs against the user-interface thread
# (ctest label "threads") under ThreadSanitizer, in a build folder of their own; any report fails.
# Bounded: the tests run OSTREL_TSAN_ROUNDS times (default 3), each test at most 300 s.
#   OSTREL_TSAN_ROUNDS  how often each test runs
#   OSTREL_TSAN_BUILD   build folder (default build-tsan)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${OSTREL_TSAN_ROUNDS:-3}
build=${OSTREL_TSAN_BUILD:-build-tsan}
jobs=$(nproc)

mkdir -p "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DBUILD_TESTING=ON -DOSTREL_TSAN=ON > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --parallel "$jobs" --target ostrel_thread_tests

# halt_on_error: the first report fails its test; second_deadlock_stack: both stacks of a lock order.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:history_size=4}
# Without address-space randomisation ThreadSanitizer's fixed memory layout always fits, whatever
# the kernel's randomisation settings.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  norandom=(setarch "$(uname -m)" -R)
fi
"${norandom[@]}" ctest --test-dir "$build" --parallel "$jobs" --timeout 300 -L threads \
  --repeat until-fail:"$rounds" --no-tests=error
