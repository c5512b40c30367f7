#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks (not part of the tests).
# Arguments go to kyvbench; every benchmark runs, and any missing its target fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh -DKYV_BUILD_TESTS=ON kyvdecrypt kyvbench kyvmessagebench
status=0
build/bench/kyvbench "$@" || status=1
build/bench/kyvmessagebench || status=1
# A later scripts/run.sh against the program alone, on a virtual X server of its own.
tests/with-display.sh bench/startbench.sh || status=1
exit "$status"
