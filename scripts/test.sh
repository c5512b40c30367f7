#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
# Tests talk to no speech daemon or session bus of the machine.
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.speech*=false}"
unset DBUS_SESSION_BUS_ADDRESS || true
# Every test program runs on a virtual X server of its own (tests/with-display.sh).
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
