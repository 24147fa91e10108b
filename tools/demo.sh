#!/usr/bin/env bash
# Shows the built product working: renders a test signal through it and says what it did.
# Usage: tools/demo.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
echo "Nothing to demonstrate yet."
