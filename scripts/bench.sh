#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks (not part of the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh kyvbench
build/bench/kyvbench "$@"
