#!/usr/bin/env bash
# The program alone configures on a machine without Qt Test: with the tests and benchmarks
# left out, as scripts/build.sh leaves them, nothing asks for it. CMake is told Qt Test is
# missing; that this stands for a missing module is checked first, with the tests left in.
set -euo pipefail
source_dir="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
without_qttest=(-DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)

if cmake -S "$source_dir" -B "$scratch/with-tests" -DKYV_BUILD_TESTS=ON "${without_qttest[@]}" \
  >"$scratch/with-tests.log" 2>&1; then
  echo "hiding Qt Test from CMake did not stop a configuration with the tests" >&2
  exit 1
fi
if ! cmake -S "$source_dir" -B "$scratch/alone" -DKYV_BUILD_TESTS=OFF "${without_qttest[@]}" \
  >"$scratch/alone.log" 2>&1; then
  cat "$scratch/alone.log" >&2
  echo "the program alone does not configure without Qt Test" >&2
  exit 1
fi
