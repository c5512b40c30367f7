#!/usr/bin/env bash
# scripts/run.sh started from another folder with a relative file name: the program gets
# the name as given and starts in the caller's folder. A copy of the script runs in a
# scratch tree whose installer, build and program are stand-ins.
set -euo pipefail
source_dir="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tree/scripts" "$scratch/tree/build" "$scratch/caller"
cp "$source_dir/scripts/run.sh" "$scratch/tree/scripts/"
printf '#!/bin/sh\n' >"$scratch/tree/scripts/deps.sh"
printf '#!/bin/sh\n' >"$scratch/tree/scripts/build.sh"
# The stand-in program tells where it started and whether it can read its argument.
printf '#!/bin/sh\npwd\nfor a in "$@"; do echo "$a"; cat "$a"; done\n' >"$scratch/tree/build/kyvdecrypt"
chmod +x "$scratch/tree/scripts/"*.sh "$scratch/tree/build/kyvdecrypt"
echo "cipher" >"$scratch/caller/My File.kyvEnc"

got=$(cd "$scratch/caller" && QT_QPA_PLATFORM=offscreen ../tree/scripts/run.sh "My File.kyvEnc")
wanted=$(printf '%s\n%s\n%s' "$(cd "$scratch/caller" && pwd)" "My File.kyvEnc" "cipher")
if [ "$got" != "$wanted" ]; then
  printf 'run.sh gave:\n%s\nwanted:\n%s\n' "$got" "$wanted" >&2
  exit 1
fi
