#!/usr/bin/env bash
# Formats every tracked C++ file of the project as .clang-format says (clang-format 14, the
# Debian one: another version may wrap differently). With --check nothing is changed: it
# fails listing the files that are not formatted so. CLANG_FORMAT names another binary.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
  echo "$clang_format not found: scripts/deps.sh installs it" >&2
  exit 1
fi
# A tree without git (an unpacked archive) is searched instead.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "no C++ files found" >&2
  exit 1
fi
if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 16 "$clang_format" -i
  exit 0
fi
# clang-format names each place that differs; the list keeps each file once.
status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 "$clang_format" --dry-run -Werror 2>&1) || status=$?
violation='s/^\(.*\):[0-9]*:[0-9]*: error: .*\[-Wclang-format-violations\]$/\1/p'
unformatted=$(printf '%s\n' "$report" | sed -n "$violation" | sort -u)
if [ "$status" -ne 0 ] && [ -z "$unformatted" ]; then
  # Not a difference of format: the configuration or a file could not be read.
  printf '%s\n' "$report" >&2
  exit 1
fi
if [ -n "$unformatted" ]; then
  count=$(printf '%s\n' "$unformatted" | wc -l)
  echo "$count of ${#files[@]} C++ files are not formatted as .clang-format says" \
    "(scripts/format.sh formats them; clang-format --dry-run <file> shows where):" >&2
  printf '%s\n' "$unformatted" | sed 's/^/  /' >&2
  exit 1
fi
echo "${#files[@]} C++ files are formatted as .clang-format says"
