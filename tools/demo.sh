#!/usr/bin/env bash
# Shows the built product working: renders a test signal through it and says what it did.
# Usage: tools/demo.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/.."

render="$build/tools/ostrel-render/ostrel-render"
signal="$build/tools/ostrel-testsignal/ostrel-testsignal"
for tool in "$render" "$signal"; do
  if [[ ! -x "$tool" ]]; then
    echo "demo: $tool is missing; build first (./build.sh)" >&2
    exit 1
  fi
done

out="$build/demo"
mkdir -p "$out"
echo
echo "==== Demonstration: the reverb engine ===="
"$signal" "$out/ostrel-demo-in.wav" --rate 48000 --seconds 3
"$render" "$out/ostrel-demo-in.wav" "$out/ostrel-demo-reverb.wav" \
  --set decay=75 --set size=1.41414141 --set mix=45 --set preDelay=20 --tail 4
echo "Listen: $out/ostrel-demo-in.wav (dry) and $out/ostrel-demo-reverb.wav (through the reverb)."
echo; echo "==== Demonstration: the product effect, parameters as a host sends them ===="
"$render" "$out/ostrel-demo-in.wav" "$out/ostrel-demo-effect.wav" \
  --param Decay=0.75 --param Size=1 --param Mix=0.45 --param PreDelay=0.15 --tail 4
echo "Listen: $out/ostrel-demo-effect.wav (what a host hears with these parameter values)."
echo; echo "==== Demonstration: the VST 2.4 plug-in in ~/.vst, loaded as a host loads it ===="; "$build/tools/vst2host/ostrel-vst2-probe" "$HOME/.vst/KVS Ostrel_x64.so"
echo; echo "==== Demonstration: the VST 3 plug-in in ~/.vst3, loaded as a host loads it ===="
"$render" "$out/ostrel-demo-in.wav" "$out/ostrel-demo-vst3.wav" --plugin "$HOME/.vst3/KVS Ostrel_x64.vst3" --tail 4
echo "Listen: $out/ostrel-demo-vst3.wav (through the installed VST 3 plug-in, its default settings)."
