#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every
# test. The build lies in build-test/, so that run.sh's build/ keeps its own settings; built
# with clang (CXX=clang++), in build-test-clang/, so that neither compiler's build is lost.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
folder=build-test
[[ "${CXX:-}" != *clang* ]] || folder=build-test-clang
scripts/build.sh -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKYV_WERROR=ON \
  -DKYV_BUILD_TESTS=ON all
# Where clang-tidy is installed, the checks of .clang-tidy run over what was built.
if command -v clang-tidy >/dev/null; then
  scripts/tidy.sh "$folder"
fi
# Tests talk to no speech daemon or session bus of the machine.
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.speech*=false}"
unset DBUS_SESSION_BUS_ADDRESS || true
# The core's tests run with no display; every other test program runs on a virtual
# X server of its own (tests/with-display.sh).
ctest --test-dir "$folder" --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" \
  --timeout 300
