#!/usr/bin/env bash
# Configures build/ and builds the targets named (the program by default) there.
# Warnings stay warnings: scripts/test.sh builds everything with -Werror in build-test/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKYV_WERROR=OFF
cmake --build build --parallel "$(nproc)" --target "${@:-kyvdecrypt}"
