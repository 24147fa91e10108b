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

# Sets $folder to the folder of ours a path of the tree belongs to ("" for none).
folderOf() {
  local f
  folder=""
  for f in $ours; do
    if [[ "$1" == "$f"/* ]]; then
      folder=$f
      return
    fi
  done
}

# Sets $path to the path of the tree an include names, found as the compiler finds it: "x" first beside
# the including file, then from the root like <x>; "." and ".." are resolved.
resolve() { # file, written form (with its quotes or brackets)
  local name=${2:1:-1} part
  local -a kept=()
  if [[ "$2" == \"* && "$1" == */* && -e "${1%/*}/$name" ]]; then
    name="${1%/*}/$name"
  fi
  name+=/
  while [[ -n "$name" ]]; do
    part=${name%%/*}
    name=${name#*/}
    case $part in
      "" | .) ;;
      ..) if [[ ${#kept[@]} -gt 0 && "${kept[-1]}" != .. ]]; then unset 'kept[-1]'; else kept+=(..); fi ;;
      *) kept+=("$part") ;;
    esac
  done
  local IFS=/
  path="${kept[*]}"
}

bad=0
work=$(mktemp)
trap 'rm -f "$work"' EXIT
# NUL-separated, so that no name is quoted or split.
git ls-files -z -co --exclude-standard --deduplicate -- '*.cpp' '*.h' '*.c' '*.in' > "$work"
while IFS= read -r -d '' file; do
  folderOf "$file"
  from=$folder
  [[ -n "$from" && -f "$file" ]] || continue # a deleted file is still listed until its removal is staged
  # Both forms: the root is an include folder, so <core/x.h> finds our headers as well as "core/x.h".
  includes=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\("[^"]*"\|<[^>]*>\).*/\1/p' "$file")
  while IFS= read -r written; do
    [[ -n "$written" ]] || continue
    resolve "$file" "$written"
    folderOf "$path"
    to=$folder
    [[ -n "$to" && "$to" != "$from" ]] || continue
    if [[ " ${allowed[$from]} " != *" $to "* ]]; then
      echo "$file includes ${written:1:-1}: $from may not use $to" >&2
      bad=1
    fi
  done <<< "$includes"
done < "$work"

if [[ $bad -ne 0 ]]; then
  echo "Includes against the dependency direction (see CONTRIBUTING.md, Layout)." >&2
  exit 1
fi
