#!/usr/bin/env bash
# Builds the targets named (the program by default) in build/, or in the folder given with
# -B. The folder is configured only when it is not configured yet, or not with the -D
# options given: a later run.sh starts at once, and Ninja itself configures again when a
# CMake file changed. A first configuration leaves the tests and benchmarks out unless
# -DKYV_BUILD_TESTS=ON is given, so the program alone needs no Qt Test. Warnings stay
# warnings: scripts/test.sh builds everything with -Werror in build-test/.
# Usage: scripts/build.sh [-B folder] [-DNAME=VALUE ...] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
if [ "${1:-}" = -B ]; then
  folder=$2
  shift 2
fi
given=()
declare -A wanted=()
while [ $# -gt 0 ] && [[ "$1" == -D* ]]; do
  given+=("$1")
  option=${1#-D}
  name=${option%%=*}
  wanted[${name%%:*}]=${option#*=}
  shift
done

# What the cache holds of the generator, the compiler and the options given.
cache="$folder/CMakeCache.txt"
declare -A cached=()
if [ -f "$cache" ]; then
  printf -v names '%s|' CMAKE_GENERATOR CMAKE_CXX_COMPILER "${!wanted[@]}"
  while IFS= read -r line; do
    cached[${line%%:*}]=${line#*=}
  done < <(grep -E "^(${names%|}):[A-Z]+=" "$cache" || true)
fi
# A folder made with another generator (Make, before) or another compiler (CXX) cannot be
# configured again in place: CMake refuses it. It starts afresh, once.
stale=false
[ -z "${cached[CMAKE_GENERATOR]:-}" ] || [ "${cached[CMAKE_GENERATOR]}" = Ninja ] || stale=true
if [ -n "${CXX:-}" ] && [ -n "${cached[CMAKE_CXX_COMPILER]:-}" ] \
  && [ "$(readlink -f "$(command -v "$CXX" || echo "$CXX")")" != \
    "$(readlink -f "${cached[CMAKE_CXX_COMPILER]}")" ]; then
  stale=true
fi
if $stale; then
  echo "Configuring $folder/ afresh: it was made with another generator or compiler"
  rm -rf "$cache" "$folder/CMakeFiles"
  cached=()
fi

if [ ! -f "$cache" ] || [ ! -f "$folder/build.ninja" ]; then
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKYV_WERROR=OFF \
    -DKYV_BUILD_TESTS=OFF "${given[@]}"
else
  for name in "${!wanted[@]}"; do
    if [ "${cached[$name]:-}" != "${wanted[$name]}" ]; then
      cmake -S . -B "$folder" "${given[@]}"
      break
    fi
  done
fi
# Ninja itself, without cmake --build before it: on a later run the build does nothing, and
# quickly. It runs as many jobs as it picks, or as CMAKE_BUILD_PARALLEL_LEVEL says.
ninja -C "$folder" ${CMAKE_BUILD_PARALLEL_LEVEL:+-j "$CMAKE_BUILD_PARALLEL_LEVEL"} "${@:-kyvdecrypt}"
