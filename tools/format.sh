#!/usr/bin/env bash
# Formats every C and C++ file of the tree with the house style (.clang-format).
#   tools/format.sh           rewrite the files in place
#   tools/format.sh --check   list the files that are not formatted and fail, changing nothing
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.c' | while read -r f; do [[ -f "$f" ]] && echo "$f"; done)
[[ ${#files[@]} -gt 0 ]] || exit 0

if [[ "${1:-}" == "--check" ]]; then
  bad=()
  for f in "${files[@]}"; do
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then
      bad+=("$f")
    fi
  done
  if [[ ${#bad[@]} -gt 0 ]]; then
    printf 'Not formatted in the house style:\n' >&2
    printf '  %s\n' "${bad[@]}" >&2
    printf 'Run tools/format.sh to format them.\n' >&2
    exit 1
  fi
  exit 0
fi

# Only files whose text changes are rewritten, so formatting does not make the build recompile the tree.
for f in "${files[@]}"; do
  clang-format --style=file "$f" > "$f.fmt-tmp"
  cmp -s "$f.fmt-tmp" "$f" || cat "$f.fmt-tmp" > "$f"
  rm -f "$f.fmt-tmp"
done
