#!/usr/bin/env bash
# Builds the plug-ins and tools (Release), installs the plug-ins for the current user and shows
# them working.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build --parallel "$jobs"
# Plug-ins go where Linux hosts look for them: ~/.vst3 and ~/.vst.
cmake --install build

./tools/demo.sh build
