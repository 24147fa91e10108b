#!/usr/bin/env bash
# Formats every C and C++ file of the tree with the house style (.clang-format), on every core.
#   tools/format.sh           rewrite the files in place
#   tools/format.sh --check   list the files that are not formatted and fail, changing nothing
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.c' | while read -r f; do [[ -f "$f" ]] && echo "$f"; done)
[[ ${#files[@]} -gt 0 ]] || exit 0
jobs=$(nproc)

if [[ "${1:-}" == "--check" ]]; then
  # clang-format names each place that needs formatting; a failure of its own stops the check.
  if ! report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$jobs" clang-format --style=file --dry-run 2>&1); then
    printf '%s\n' "$report" >&2
    echo "clang-format failed" >&2
    exit 1
  fi
  mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
  if [[ ${#bad[@]} -gt 0 ]]; then
    printf 'Not formatted in the house style:\n' >&2
    printf '  %s\n' "${bad[@]}" >&2
    printf 'Run tools/format.sh to format them.\n' >&2
    exit 1
  fi
  exit 0
fi

# Only files whose text changes are rewritten, so formatting does not make the build recompile the tree.
format_one() {
  clang-format --style=file "$1" > "$1.fmt-tmp"
  cmp -s "$1.fmt-tmp" "$1" || cat "$1.fmt-tmp" > "$1"
  rm -f "$1.fmt-tmp"
}
export -f format_one
printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$jobs" bash -c 'format_one "$1"' _
