#!/usr/bin/env bash
# A later scripts/run.sh builds a changed source before the start and does not configure
# build/ again; a build/ made with Make, with another compiler (CXX), or copied with its
# checkout is configured afresh once. A compiler with options in CXX and a relative -D path
# configure once too, though CMake keeps neither as given. Copies of run.sh and build.sh
# run in a scratch tree whose installer is a stand-in and whose project is one small
# program that prints its text.
set -euo pipefail
source_dir="$1"
# The stand-in's runs name their compiler themselves, whatever the suite was built with
# (CXX=clang++ scripts/test.sh).
unset CC CXX
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/tree"
mkdir -p "$tree/scripts" "$scratch/bin"
cp "$source_dir/scripts/run.sh" "$source_dir/scripts/build.sh" "$tree/scripts/"
printf '#!/bin/sh\n' >"$tree/scripts/deps.sh"
chmod +x "$tree/scripts/deps.sh"
cat >"$tree/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Stand LANGUAGES CXX)
option(KYV_WERROR "" OFF)
option(KYV_BUILD_TESTS "" ON)
add_executable(kyvdecrypt main.cpp)
set_target_properties(kyvdecrypt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
CMAKE
source_text() {
  printf '#include <cstdio>\nint main() { std::puts("%s"); }\n' "$1" >"$tree/main.cpp"
}

failed=0
# configures [expect-configure|no-configure] <command...>: the command succeeds, and
# configures or not as expected; its output is left in $scratch/out.
configures() {
  local configure=$1
  shift
  if ! "$@" >"$scratch/out" 2>&1; then
    echo "$* failed:" >&2
    cat "$scratch/out" >&2
    failed=1
    return 1
  fi
  local configured=no-configure
  grep -q '^-- Configuring done' "$scratch/out" && configured=expect-configure
  if [ "$configured" != "$configure" ]; then
    echo "$* configured when it should not, or not when it should ($configure):" >&2
    cat "$scratch/out" >&2
    failed=1
  fi
}
# run [expect-configure|no-configure] <text the program must print> [environment...]
run() {
  local configure=$1 text=$2
  shift 2
  configures "$configure" env QT_QPA_PLATFORM=offscreen "$@" "$tree/scripts/run.sh" || return 0
  if [ "$(tail -n 1 "$scratch/out")" != "$text" ]; then
    echo "run.sh started a program that printed $(tail -n 1 "$scratch/out"), not $text" >&2
    failed=1
  fi
}

source_text one
run expect-configure one
run no-configure one
source_text two
run no-configure two

# A build/ of Make, as earlier scripts made it.
rm -rf "$tree/build"
cmake -S "$tree" -B "$tree/build" -G "Unix Makefiles" >"$scratch/make.log" 2>&1
source_text three
run expect-configure three
run no-configure three

# Another compiler, named by CXX: a stand-in that runs the usual one.
printf '#!/bin/sh\nexec c++ "$@"\n' >"$scratch/bin/other-c++"
chmod +x "$scratch/bin/other-c++"
run expect-configure three CXX="$scratch/bin/other-c++"
run no-configure three CXX="$scratch/bin/other-c++"
# A compiler with options: CMake keeps the compiler and the options apart.
run expect-configure three CXX="g++ -Wall"
run no-configure three CXX="g++ -Wall"
source_text four
run no-configure four CXX="g++ -Wall"

# A relative path, which CMake keeps as an absolute one.
configures expect-configure "$tree/scripts/build.sh" -B x -DCMAKE_INSTALL_PREFIX=stage
configures no-configure "$tree/scripts/build.sh" -B x -DCMAKE_INSTALL_PREFIX=stage

# A copy of the built checkout builds its own sources, and the original stays as it was.
original=$tree
tree="$scratch/copy"
cp -a "$original" "$tree"
source_text five
run expect-configure five
run no-configure five
tree=$original
run no-configure four
exit "$failed"
