#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every source of the project that a build
# folder compiles, on every processor (or CMAKE_BUILD_PARALLEL_LEVEL at once, as the build),
# and fails when it finds anything. The folder (build-test/ unless named) must be built:
# its compile_commands.json names the sources, and moc's output, which the tests include,
# must be there. What CMake and moc generate in the folder is not checked.
# Usage: scripts/tidy.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-test}
commands="$folder/compile_commands.json"
if [ ! -f "$commands" ]; then
  echo "No $commands: build the folder first (scripts/test.sh)" >&2
  exit 2
fi
# The folder as CMake may have named it, through a symbolic link or not.
inside=("$(cd "$folder" && pwd -L)/" "$(cd "$folder" && pwd -P)/")
# A source may be compiled by more than one target; it is checked once.
mapfile -t sources < <(jq -r '.[].file' "$commands" | grep -vF -e "${inside[0]}" -e "${inside[1]}" \
  | sort -u)
if [ ${#sources[@]} -eq 0 ]; then
  echo "No source of the project in $commands" >&2
  exit 2
fi
echo "clang-tidy: ${#sources[@]} sources"
# Each file's findings are printed together, so parallel runs do not interleave them.
# The build's -Werror stays out: a warning that only clang gives is not a finding here.
# shellcheck disable=SC2016
printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" sh -c \
  'out=$(clang-tidy -p "$0" --quiet --extra-arg=-Wno-error "$1" 2>&1) || { printf "%s\n" "$out"; exit 1; }' \
  "$folder" || {
  echo "clang-tidy found faults (above)" >&2
  exit 1
}
