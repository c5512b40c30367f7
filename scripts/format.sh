#!/usr/bin/env bash
# Formats every C++ file of the project (tracked or new) as .clang-format says (clang-format 14, the
# Debian one: another version may wrap differently). With --check nothing is changed: it
# fails listing the files that are not formatted so, and each place where a text is split
# over lines, which clang-format leaves as it is. CLANG_FORMAT names another binary.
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
  # New files not yet added are checked too; a file deleted but not yet staged is not.
  mapfile -d '' listed < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
  files=()
  for file in "${listed[@]}"; do
    [ ! -f "$file" ] || files+=("$file")
  done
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
# A text of the program stays on one line, so that searching finds it: a literal continued on
# the next line is a split, by an adjacent literal or, in the program (src/), by one joined
# with + or << (a wrapped literal, QStringLiteral("...") or tr("..."), counts as one); a
# test's table rows stream their values with << by design. A text's own line end
# (\n, \r) may end a line of the source, and so may a numeric escape, which C++ can only end
# there.
splits=$(printf '%s\0' "${files[@]}" | xargs -0 awk '
  FNR == 1 { previous = "" }
  previous ~ /"[ \t]*\)?[ \t]*$/ && previous !~ /^[ \t]*(\/\/|\/?\*)/ \
    && previous !~ /(^|[^\\])(\\\\)*\\([nr]|x[0-9A-Fa-f]+|[0-7]+)"[ \t]*\)?[ \t]*$/ \
    && ($0 ~ /^[ \t]*(u8|u|U|L)?R?"/ && previous ~ /"[ \t]*$/ \
      || FILENAME ~ /^src\// && $0 ~ /^[ \t]*(\+|<<)[ \t]*([A-Za-z_:]+\()?(u8|u|U|L)?R?"/) {
    print FILENAME ":" FNR - 1
  }
  { previous = $0 }')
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
fi
if [ -n "$splits" ]; then
  echo "texts split over lines (a string literal goes on in the next line's literal, or" \
    "joined by + or <<; join them into one):" >&2
  printf '%s\n' "$splits" | sed 's/^/  /' >&2
fi
[ -z "$unformatted" ] && [ -z "$splits" ] || exit 1
echo "${#files[@]} C++ files are formatted as .clang-format says, no text split over lines"
