#!/usr/bin/env bash
# Builds the plug-ins and tools (Release), installs the plug-ins for the current user and shows
# them working.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build --parallel "$jobs"

./tools/demo.sh build
