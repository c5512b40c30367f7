#!/usr/bin/env bash
# A later scripts/run.sh against the program alone: the time from the command to the main
# window shown, on the X server of $DISPLAY (scripts/bench.sh gives it one of its own).
# The later run must take at most three times the program's own start.
# Usage: bench/startbench.sh [rounds]   (build/ holds the built program)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds=${1:-13}
ratioTarget=3

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config" "$home/runtime"
chmod 700 "$home/runtime"
# No update check and no speech at start, as a user who turned both off.
printf '<pUpdateAtStartup>FALSE</pUpdateAtStartup>\n<pUseSpeech>FALSE</pUseSpeech>\n' \
  >"$home/.config/KyvDecrypt_2_GeneralSettings.ini"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY || true

# Milliseconds from the command to the main window shown; the program is then ended.
# The window is looked for every few milliseconds: xdotool's own --sync waits half seconds.
time_to_window() {
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name '^KyvDecrypt$' >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "$* ended without showing its window" >&2
      return 1
    fi
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# One run of each first: the build is then current and the files are in the page cache.
time_to_window "$root/build/kyvdecrypt" >/dev/null
time_to_window "$root/scripts/run.sh" >/dev/null
program=()
later=()
for _ in $(seq "$rounds"); do
  program+=("$(time_to_window "$root/build/kyvdecrypt")")
  later+=("$(time_to_window "$root/scripts/run.sh")")
done
programMs=$(printf '%s\n' "${program[@]}" | median)
laterMs=$(printf '%s\n' "${later[@]}" | median)
echo "startbench: command to main window, median of $rounds (ms):" \
  "program alone $programMs (${program[*]}), later scripts/run.sh $laterMs (${later[*]});" \
  "target: at most $ratioTarget times the program alone"
if [ "$laterMs" -gt $((ratioTarget * programMs)) ]; then
  echo "startbench: a later run.sh takes $(awk "BEGIN { printf \"%.1f\", $laterMs / $programMs }")" \
    "times the program's own start" >&2
  exit 1
fi
