#!/usr/bin/env bash
# Runs every case of every QtTest program on its own, the way CTest starts the program
# (on a display of its own where it needs one), to find cases that only pass after
# another case has run. Usage: scripts/cases-alone.sh [build folder] [test name regex]
# Prints one line per case that fails alone; the exit status is 1 when there is one.
set -u
build=${1:-build-test}
filter=${2:-.}
jobs=${KYV_CASE_JOBS:-4}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# name<TAB>command, for the QtTest programs CTest knows.
ctest --test-dir "$build" --show-only=json-v1 |
  jq -r '.tests[] | select(.name | test("_tst_")) | [.name, (.command | @sh)] | @tsv' |
  grep -E "^[^	]*($filter)" >"$logs/programs"

while IFS=$'\t' read -r name command; do
  eval "set -- $command"
  # Core tests run with no display, as CTest runs them.
  [[ $1 == *with-display.sh ]] || set -- env -u DISPLAY -u WAYLAND_DISPLAY "$@"
  if ! "$@" -functions >"$logs/$name.functions" 2>"$logs/$name.err"; then
    echo "$name: its cases could not be listed"
    cat "$logs/$name.err"
    echo 1 >"$logs/failed"
    continue
  fi
  sed -n 's/()$//p' "$logs/$name.functions" | while read -r case; do
    printf '%s\t%s\t%s\n' "$name" "$case" "$command"
  done
done <"$logs/programs" >"$logs/cases"

export logs
run_case() {
  local name case command
  IFS=$'\t' read -r name case command <<<"$1"
  eval "set -- $command"
  [[ $1 == *with-display.sh ]] || set -- env -u DISPLAY -u WAYLAND_DISPLAY "$@"
  if ! timeout 300 "$@" "$case" >"$logs/$name.$case.log" 2>&1; then
    echo "$name $case: fails alone"
    grep -E '^(FAIL!|QFATAL|   Loc)' "$logs/$name.$case.log" | head -n 6 | sed 's/^/    /'
    return 1
  fi
}
export -f run_case
xargs -d '\n' -n 1 -P "$jobs" bash -c 'run_case "$1"' _ <"$logs/cases" || echo 1 >"$logs/failed"
[ ! -e "$logs/failed" ]
