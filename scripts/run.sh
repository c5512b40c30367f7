#!/usr/bin/env bash
# Installs what is missing, builds the program and its pictures (no test), and starts
# KyvDecrypt (arguments go to the program, e.g. a file to decrypt).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh kyvdecrypt
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "Built build/kyvdecrypt; it needs a graphical session to start." >&2
  exit 1
fi
exec build/kyvdecrypt "$@"
