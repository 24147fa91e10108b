#!/usr/bin/env bash
# Checks that every include of our own code follows the one dependency direction
#   dsp -> core (+ core/presets) -> gui/engine -> gui/editor, gui/presetbar -> gui/vstgui -> format/*
# with platform/ used by core and above (never by dsp or the widgets), process/ by platform/ and the
# toolkit, and gui/toolkit/ only by gui/vstgui. The build links folders in this
# order, but every target sees the whole tree's headers, so a wrong-way include would still compile.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each folder may include besides itself (tools/, tests/ and bench/ may include anything).
declare -A allowed=(
  [dsp]=""
  [process]=""
  [platform]="process"
  [core]="dsp platform"
  [resources]=""
  [gui/toolkit]="process"
  [gui/engine]="dsp core"
  [gui/editor]="dsp core gui/engine"
  [gui/presetbar]="dsp core platform gui/engine gui/editor"
  [gui/vstgui]="dsp core platform process gui/engine gui/editor gui/presetbar gui/toolkit resources"
  [format/vst3]="dsp core platform gui/engine gui/editor gui/presetbar gui/vstgui resources"
  [format/vst2]="dsp core platform gui/engine gui/editor gui/presetbar gui/vstgui resources"
  [format/aax]="dsp core platform gui/engine gui/editor gui/presetbar gui/vstgui resources"
)
ours="dsp process platform core resources gui/toolkit gui/engine gui/editor gui/presetbar gui/vstgui format/vst3 format/vst2 format/aax"

folderOf() { # the folder of ours a path belongs to ("" for none)
  local path=$1 f
  for f in $ours; do
    [[ "$path" == "$f"/* ]] && { echo "$f"; return; }
  done
  echo ""
}

bad=0
while IFS= read -r file; do
  from=$(folderOf "$file")
  [[ -n "$from" ]] || continue
  while IFS= read -r target; do
    to=$(folderOf "$target")
    [[ -n "$to" && "$to" != "$from" ]] || continue
    if [[ " ${allowed[$from]} " != *" $to "* ]]; then
      echo "$file includes $target: $from may not use $to" >&2
      bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.in')

if [[ $bad -ne 0 ]]; then
  echo "Includes against the dependency direction (see CONTRIBUTING.md, Layout)." >&2
  exit 1
fi
