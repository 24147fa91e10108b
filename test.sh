#!/usr/bin/env bash
# Checks the house style, then builds everything and runs every test: the Release build, then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the tests that run two threads under ThreadSanitizer, then the
# fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

stage() { echo; echo "==== $* ===="; }

stage "House style"
./tools/format.sh --check
./tools/check-layering.sh

stage "Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
cmake --build build --parallel "$jobs"
ctest --test-dir build --parallel "$jobs" --timeout 600

stage "Sanitizer build and tests (ASan + UBSan)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
      -DBUILD_TESTING=ON -DOSTREL_SANITIZE=ON
cmake --build build-asan --parallel "$jobs"
ctest --test-dir build-asan --parallel "$jobs" --timeout 900 --label-exclude nosanitize

stage "ThreadSanitizer build and the tests that run two threads"
./tools/tsan.sh

if [[ -x tools/fuzz.sh ]]; then
  stage "Fuzz targets"
  ./tools/fuzz.sh
fi
echo
echo "All tests passed."
