#!/usr/bin/env bash
# Runs one test program on a virtual X server of its own, so that test programs
# running side by side never share the keyboard focus or the clipboard.
# With --window-manager first, openbox manages that display before the program starts,
# for tests of what a window manager decides: which window is in front and active.
set -u
window_manager=0
if [ "${1:-}" = "--window-manager" ]; then
  window_manager=1
  shift
fi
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
manager=""
if [ "$window_manager" = 1 ]; then
  # openbox runs its start-up command once it manages the screen. Its own files go
  # to the scratch folder, not to the user's home.
  DISPLAY=":$display" XDG_CONFIG_HOME="$folder/config" XDG_CACHE_HOME="$folder/cache" \
    openbox --sm-disable --startup "touch $folder/managing" >"$folder/openbox.log" 2>&1 &
  manager=$!
  for _ in $(seq 200); do
    [ -e "$folder/managing" ] && break
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -e "$folder/managing" ]; then
    echo "openbox did not start managing the virtual X server:" >&2
    cat "$folder/openbox.log" >&2
    kill "$manager" "$server" 2>/dev/null
    exit 1
  fi
fi
DISPLAY=":$display" "$@"
status=$?
[ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $status
