#!/usr/bin/env bash
# Runs one test program on a virtual X server of its own, so that test programs
# running side by side never share the keyboard focus or the clipboard.
set -u
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# Xvfb picks a free display itself and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
server=$!
for _ in $(seq 200); do
  [ -s "$folder/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
display=$(head -n 1 "$folder/display" 2>/dev/null)
if [ -z "$display" ]; then
  echo "no virtual X server could be started:" >&2
  cat "$folder/xvfb.log" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
DISPLAY=":$display" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
