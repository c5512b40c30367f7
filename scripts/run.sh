#!/usr/bin/env bash
# Installs what is missing, builds the program and its pictures (no test), and starts
# KyvDecrypt (arguments go to the program, e.g. a file to decrypt). The program starts in
# the caller's own folder, so a file named relative to it is found.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" kyvdecrypt
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "Built build/kyvdecrypt; it needs a graphical session to start." >&2
  exit 1
fi
exec "$root/build/kyvdecrypt" "$@"
