#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
# Tests talk to no speech daemon or session bus of the machine.
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.speech*=false}"
unset DBUS_SESSION_BUS_ADDRESS || true
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
