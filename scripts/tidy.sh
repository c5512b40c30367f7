#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the sources of the project that a build
# folder compiles, on every processor (or CMAKE_BUILD_PARALLEL_LEVEL at once, as the build),
# and fails when it finds anything. The folder (build-test/ unless named) must be built:
# its compile_commands.json names the sources, and moc's output, which the tests include,
# must be there. What CMake and moc generate in the folder is not checked.
# Only what changed against main is checked: the files committed since this branch left
# main (origin/main when there is one), staged, unstaged or new; a changed header brings
# every source that includes it, directly or through another header, and a changed
# .clang-tidy every source. --all, or KYV_TIDY=all (as CI runs it), checks every source;
# so does a tree without git or without a main to compare with.
# Usage: scripts/tidy.sh [--all] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
every=no
[ "${KYV_TIDY:-}" != all ] || every=yes
if [ "${1:-}" = --all ]; then
  every=yes
  shift
fi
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

# Leaves in $list the files that changed against main, relative to the top of the tree, each
# ended by a NUL, and in $compared what they were compared with; fails when there is no git
# or no main to compare with, after saying so.
changed_files() {
  if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "clang-tidy: not a git tree, every source is checked"
    return 1
  fi
  local main base
  for main in origin/main main ""; do
    [ -z "$main" ] || ! git rev-parse -q --verify "$main^{commit}" >/dev/null || break
  done
  if [ -z "$main" ] || ! base=$(git merge-base HEAD "$main" 2>/dev/null); then
    echo "clang-tidy: no main to compare with, every source is checked"
    return 1
  fi
  compared=$main
  # Against the base, git diff sees this branch's commits, the staged and the unstaged.
  if ! git diff -z --name-only --no-renames --relative "$base" -- >"$list" \
    || ! git ls-files -z --others --exclude-standard >>"$list"; then
    echo "clang-tidy: git cannot list the changes, every source is checked"
    return 1
  fi
}

# Narrows $sources to those the changes reach; fails when every source is to be checked.
pick_changed() {
  list=$(mktemp)
  trap 'rm -f "$list"' EXIT
  changed_files || return 1
  local changed file source prefix header own tail includer
  mapfile -d '' -t changed < <(sort -zu "$list")
  # The tree as the build names it, through a symbolic link or not.
  local top=("$(pwd -L)/" "$(pwd -P)/")
  local -A by_path=() picked=() seen=()
  for source in "${sources[@]}"; do
    for prefix in "${top[@]}"; do
      [[ "$source" != "$prefix"* ]] || by_path[${source#"$prefix"}]=$source
    done
  done
  local headers=()
  for file in "${changed[@]}"; do
    case "$file" in
      .clang-tidy)
        echo "clang-tidy: .clang-tidy changed, every source is checked"
        return 1
        ;;
      *.h | *.hpp) headers+=("$file") ;;
      *) [ -z "${by_path[$file]:-}" ] || picked[$file]=1 ;;
    esac
  done
  # Where a changed header may be named from: every C++ file of the tree, new ones too.
  local cxx=()
  [ ${#headers[@]} -eq 0 ] || mapfile -d '' -t cxx < <(git ls-files -z --cached --others \
    --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.c' | sort -zu)
  while [ ${#headers[@]} -gt 0 ]; do
    header=${headers[0]}
    headers=("${headers[@]:1}")
    [ -z "${seen[$header]:-}" ] || continue
    seen[$header]=1
    own=${header%.*}.cpp
    [ -z "${by_path[$own]:-}" ] || picked[$own]=1
    # A header is named by its path from an include folder: some tail of its path, in
    # quotes or angle brackets. A tail that names another header too only checks more.
    local names=()
    tail=$header
    while :; do
      names+=("\"$tail\"" "<$tail>")
      [[ "$tail" == */* ]] || break
      tail=${tail#*/}
    done
    while IFS= read -r -d '' includer; do
      case "$includer" in
        *.h | *.hpp) headers+=("$includer") ;;
        *) [ -z "${by_path[$includer]:-}" ] || picked[$includer]=1 ;;
      esac
    done < <(printf '%s\n' "${names[@]}" | { grep -lZF -f - -- "${cxx[@]}" 2>/dev/null || true; })
  done
  if [ ${#picked[@]} -eq 0 ]; then
    echo "clang-tidy: no source changed against $compared, nothing to check"
    exit 0
  fi
  local total=${#sources[@]}
  mapfile -t sources < <(for file in "${!picked[@]}"; do echo "${by_path[$file]}"; done | sort)
  echo "clang-tidy: ${#sources[@]} of $total sources, those the changes against $compared reach" \
    "(--all checks every one)"
}

if [ "$every" = yes ] || ! pick_changed; then
  echo "clang-tidy: ${#sources[@]} sources"
fi
# Each file's findings are printed together, so parallel runs do not interleave them.
# The build's -Werror stays out: a warning that only clang gives is not a finding here.
# shellcheck disable=SC2016
printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" sh -c \
  'out=$(clang-tidy -p "$0" --quiet --extra-arg=-Wno-error "$1" 2>&1) || { printf "%s\n" "$out"; exit 1; }' \
  "$folder" || {
  echo "clang-tidy found faults (above)" >&2
  exit 1
}
