#!/usr/bin/env bash
# Formats every C and C++ file of the tree with the house style (.clang-format), on every core.
#   tools/format.sh           rewrite the files in place
#   tools/format.sh --check   list the files that are not formatted and fail, changing nothing
# Any other arguments print the usage and exit 2, changing nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

# Anything else, a mistyped --check above all, must not fall through to rewriting the tree.
check=0
if [[ $# -eq 1 && "$1" == "--check" ]]; then
  check=1
elif [[ $# -ne 0 ]]; then
  echo "usage: tools/format.sh [--check]" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# NUL-separated, so that no name is quoted or split.
git ls-files -z -co --exclude-standard --deduplicate -- '*.cpp' '*.h' '*.c' > "$work/list"
files=()
while IFS= read -r -d '' f; do
  if [[ -f "$f" ]]; then files+=("$f"); fi
done < "$work/list"
[[ ${#files[@]} -gt 0 ]] || exit 0
jobs=$(nproc)

# Named explicitly: with --style=file a missing .clang-format would silently mean LLVM's style.
style="--style=file:$PWD/.clang-format"

# clang-format formats copies in batches on every core (a process per file is several times slower); a
# file is out of style when its copy's content changed. The verdicts come from the copies' checksums,
# never from clang-format's messages, whose lines the parallel processes would mix in one stream.
mkdir "$work/tree"
if ! printf '%s\0' "${files[@]}" | xargs -0 cp --parents -t "$work/tree" --; then
  echo "cannot copy the files to check; nothing was checked or changed" >&2
  exit 1
fi
copies=("${files[@]/#/$work/tree/}")
sha256sum -z -- "${copies[@]}" > "$work/before"
if ! printf '%s\0' "${copies[@]}" | xargs -0 -n 32 -P "$jobs" clang-format "$style" -i -- 2> "$work/errors"; then
  # Every batch says so when the style cannot be read: say it once.
  clang-format "$style" --dump-config > /dev/null 2> "$work/style-error" || mv "$work/style-error" "$work/errors"
  errors=$(< "$work/errors")
  printf '%s\n' "${errors//"$work/tree/"/}" >&2
  echo "clang-format failed; nothing was checked or changed" >&2
  exit 1
fi
sha256sum -z -- "${copies[@]}" > "$work/after"
mapfile -d '' -t before < "$work/before"
mapfile -d '' -t after < "$work/after"
changed=()
for i in "${!files[@]}"; do
  [[ "${before[i]%% *}" == "${after[i]%% *}" ]] || changed+=("${files[i]}")
done

if [[ $check -eq 1 ]]; then
  if [[ ${#changed[@]} -gt 0 ]]; then
    printf 'Not formatted in the house style:\n' >&2
    printf '%s\0' "${changed[@]}" | LC_ALL=C sort -z -u | xargs -0 printf '  %s\n' >&2
    printf 'Run tools/format.sh to format them.\n' >&2
    exit 1
  fi
  exit 0
fi

# Only files whose text changes are rewritten (in place, keeping links and modes), so formatting does
# not make the build recompile the tree.
if [[ ${#changed[@]} -gt 0 ]]; then
  root=$PWD
  printf '%s\0' "${changed[@]}" | (cd "$work/tree" && xargs -0 cp --parents -t "$root" --)
fi
