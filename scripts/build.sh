#!/usr/bin/env bash
# Configures build/ and builds the targets named (the program by default) there. Leading
# -D options go to the configuration; the tests and benchmarks are left out unless one
# turns KYV_BUILD_TESTS on, so the program alone needs no Qt Test.
# Warnings stay warnings: scripts/test.sh builds everything with -Werror in build-test/.
set -euo pipefail
cd "$(dirname "$0")/.."
options=()
while [ $# -gt 0 ] && [[ "$1" == -D* ]]; do
  options+=("$1")
  shift
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKYV_WERROR=OFF -DKYV_BUILD_TESTS=OFF \
  "${options[@]}"
cmake --build build --parallel "$(nproc)" --target "${@:-kyvdecrypt}"
