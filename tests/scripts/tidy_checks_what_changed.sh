#!/usr/bin/env bash
# scripts/tidy.sh hands clang-tidy only the sources that changed against main: committed on a
# branch since it left main (origin/main first), staged, unstaged or new, and for a changed
# header every source that includes it, directly or through another header, whatever
# folder it is named from. Nothing changed is said and passes; a changed .clang-tidy,
# --all, KYV_TIDY=all, a tree without git and one without main check every source; a
# finding still fails. A copy of the script runs in a scratch git tree with a fake
# compile_commands.json and a stand-in clang-tidy that notes each file it is given and
# finds a fault in a file that holds FAULT.
set -euo pipefail
source_dir="$1"
# CI runs the suite with KYV_TIDY=all; the scratch repositories owe nothing to the machine's
# git settings.
unset KYV_TIDY GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
export GIT_AUTHOR_NAME=tidy GIT_AUTHOR_EMAIL=tidy@localhost
export GIT_COMMITTER_NAME=tidy GIT_COMMITTER_EMAIL=tidy@localhost
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
scratch=$(cd "$scratch" && pwd -P)
tree="$scratch/tree"
log="$scratch/tidied"
mkdir -p "$scratch/bin"
cat >"$scratch/bin/clang-tidy" <<'SH'
#!/bin/sh
for file; do :; done
echo "$file" >>"$KYV_TIDY_LOG"
if grep -qs FAULT "$file"; then
  echo "$file: FAULT"
  exit 1
fi
SH
chmod +x "$scratch/bin/clang-tidy"

# The project: Base.h reaches User.cpp through Mid.h; the core's test helpers are named
# without a folder; moc's output in the build folder includes a header too.
add() {
  mkdir -p "$(dirname "$tree/$1")"
  printf '%s\n' "$2" >"$tree/$1"
}
mkdir -p "$tree/scripts"
cp "$source_dir/scripts/tidy.sh" "$tree/scripts/"
printf '/build/\n' >"$tree/.gitignore"
printf 'Checks: -*,bugprone-use-after-move\n' >"$tree/.clang-tidy"
add src/core/shell/Base.h 'int base();'
add src/core/shell/Base.cpp '#include "shell/Base.h"'
add src/core/shell/Mid.h '#include "shell/Base.h"'
add src/gui/workspace/User.cpp '#include <shell/Mid.h>'
add src/core/shell/Alone.cpp 'int alone() { return 1; }'
add tests/core/support/Helper.h 'int helper();'
add tests/core/shell/tst_helped.cpp '#include "Helper.h"'
add build/gen/moc_Base.cpp '#include "shell/Base.h"'
sources=(src/core/shell/Alone.cpp src/core/shell/Base.cpp src/core/shell/New.cpp
  src/gui/workspace/User.cpp tests/core/shell/tst_helped.cpp)
# compile_commands <root>: the build folder's list for a checkout at root; New.cpp is in
# the build before git knows it.
compile_commands() {
  mkdir -p "$1/build"
  local file
  for file in "${sources[@]}" build/gen/moc_Base.cpp; do
    jq -n --arg dir "$1/build" --arg file "$1/$file" \
      '{directory: $dir, command: ("c++ -c " + $file), file: $file}'
  done | jq -s . >"$1/build/compile_commands.json"
}
compile_commands "$tree"
git -C "$tree" init -q -b main
git -C "$tree" add -A
git -C "$tree" commit -q -m start

failed=0
# tidied <root> <wanted output> <files wanted, from root> [-- option or environment...]:
# tidy.sh in root passes, says so, and hands clang-tidy exactly those files.
tidied() {
  local root=$1 said=$2
  shift 2
  local wanted=() settings=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    wanted+=("$1")
    shift
  done
  [ $# -eq 0 ] || settings=("${@:2}")
  local options=() environment=()
  for setting in "${settings[@]}"; do
    if [[ "$setting" == -* ]]; then options+=("$setting"); else environment+=("$setting"); fi
  done
  : >"$log"
  if ! (cd "$root" && env PATH="$scratch/bin:$PATH" KYV_TIDY_LOG="$log" "${environment[@]}" \
    scripts/tidy.sh "${options[@]}" build) >"$scratch/out" 2>&1; then
    echo "tidy.sh ${settings[*]} failed with ${wanted[*]:-nothing} changed:" >&2
    cat "$scratch/out" >&2
    failed=1
    return 0
  fi
  local got want
  got=$(sed "s|^$root/||" "$log" | sort)
  want=$( ((${#wanted[@]} == 0)) || printf '%s\n' "${wanted[@]}" | sort)
  if [ "$got" != "$want" ] || ! grep -qF "$said" "$scratch/out"; then
    printf 'tidy.sh %s checked:\n%s\nwanted:\n%s\nand to say "%s"; its output:\n' \
      "${settings[*]}" "$got" "$want" "$said" >&2
    cat "$scratch/out" >&2
    failed=1
  fi
}
# Back to main as committed.
clean() {
  git -C "$tree" checkout -q main
  git -C "$tree" reset -q --hard
  git -C "$tree" clean -qfd
}
every=("${sources[@]}")

tidied "$tree" "nothing to check"

echo 'int alone() { return 2; }' >"$tree/src/core/shell/Alone.cpp"
tidied "$tree" "1 of 5 sources, those the changes against main reach" src/core/shell/Alone.cpp
git -C "$tree" add -A
tidied "$tree" "1 of 5 sources, those the changes against main reach" src/core/shell/Alone.cpp
clean

echo 'int base(int);' >"$tree/src/core/shell/Base.h"
tidied "$tree" "2 of 5 sources" src/core/shell/Base.cpp src/gui/workspace/User.cpp
clean

echo 'int helper(int);' >"$tree/tests/core/support/Helper.h"
tidied "$tree" "1 of 5 sources" tests/core/shell/tst_helped.cpp
clean

add src/core/shell/New.cpp 'int fresh();'
tidied "$tree" "1 of 5 sources" src/core/shell/New.cpp
clean

# A file no build compiles changes nothing to check.
add README.md 'notes'
tidied "$tree" "nothing to check"
clean

git -C "$tree" switch -q -c work
echo 'int alone() { return 3; }' >"$tree/src/core/shell/Alone.cpp"
git -C "$tree" commit -q -am "on a branch"
tidied "$tree" "1 of 5 sources, those the changes against main reach" src/core/shell/Alone.cpp
clean

echo 'Checks: -*' >"$tree/.clang-tidy"
tidied "$tree" ".clang-tidy changed" "${every[@]}"
clean

tidied "$tree" "5 sources" "${every[@]}" -- --all
tidied "$tree" "5 sources" "${every[@]}" -- KYV_TIDY=all

# A finding fails, as in every source.
echo 'FAULT' >>"$tree/src/core/shell/Alone.cpp"
if (cd "$tree" && PATH="$scratch/bin:$PATH" KYV_TIDY_LOG="$log" scripts/tidy.sh build) \
  >"$scratch/out" 2>&1 || ! grep -q 'Alone.cpp: FAULT' "$scratch/out"; then
  echo "tidy.sh passed a changed source with a finding, or did not show it:" >&2
  cat "$scratch/out" >&2
  failed=1
fi
clean

# A clone compares with origin/main: its own main may have moved on.
git clone -q "$tree" "$scratch/clone"
compile_commands "$scratch/clone"
echo 'int alone() { return 4; }' >"$scratch/clone/src/core/shell/Alone.cpp"
git -C "$scratch/clone" commit -q -am "not yet pushed"
tidied "$scratch/clone" "changes against origin/main reach" src/core/shell/Alone.cpp

# No git, or no main to compare with: every source.
copy="$scratch/copy"
cp -r "$tree" "$copy"
rm -rf "$copy/.git"
compile_commands "$copy"
tidied "$copy" "not a git tree" "${every[@]}"
git -C "$copy" init -q -b trunk
git -C "$copy" add -A
git -C "$copy" commit -q -m start
tidied "$copy" "no main to compare with" "${every[@]}"
exit "$failed"
