#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks (not part of the tests).
# Arguments go to kyvbench; both benchmarks run, and either missing its targets fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DKYV_BUILD_TESTS=ON kyvbench kyvmessagebench
status=0
build/bench/kyvbench "$@" || status=1
build/bench/kyvmessagebench || status=1
exit "$status"
