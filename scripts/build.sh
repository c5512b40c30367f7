#!/usr/bin/env bash
# Builds the targets named (the program by default) in build/, or in the folder given with
# -B. The folder is configured only when it is not configured yet, or not with the -D
# options and the compiler (CXX) given: a later run.sh starts at once, and Ninja itself
# configures again when a CMake file changed. A first configuration leaves the tests and
# benchmarks out unless -DKYV_BUILD_TESTS=ON is given, so the program alone needs no Qt
# Test. Warnings stay warnings: scripts/test.sh builds everything with -Werror in
# build-test/.
# Usage: scripts/build.sh [-B folder] [-DNAME=VALUE ...] [target ...]
set -euo pipefail
# The checkout by its real path, as CMake records it.
cd -P "$(dirname "$0")/.."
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

# What was asked at the folder's last configuration, as given: CMake's cache keeps neither a
# compiler's options (CXX="g++ -Wall") nor a relative path as they were given. -DNAME for an
# option, CXX for the compiler; written once a configuration succeeded.
stamp="$folder/kyv-configure-asked"
declare -A asked=()
if [ -f "$stamp" ]; then
  while IFS= read -r -d '' entry; do
    asked[${entry%%=*}]=${entry#*=}
  done <"$stamp"
fi

cache="$folder/CMakeCache.txt"
declare -A cached=()
if [ -f "$cache" ]; then
  while IFS= read -r line; do
    cached[${line%%:*}]=${line#*=}
  done < <(grep -E '^(CMAKE_GENERATOR|CMAKE_HOME_DIRECTORY|CMAKE_CACHEFILE_DIR):[A-Z]+=' "$cache" \
    || true)
fi
# Whether two paths name one folder; the real paths are asked for only when they differ.
same_folder() {
  [ "$1" = "$2" ] || [ "$(readlink -f "$1")" = "$(readlink -f "$2")" ]
}
[[ "$folder" == /* ]] && folder_path=$folder || folder_path=$PWD/$folder

# A folder made with another generator (Make, before), another compiler, or for another
# checkout (one copied with its build) cannot be configured again in place: CMake refuses
# another generator, keeps the compiler it found first, and would build the other checkout's
# sources. It starts afresh, once.
fresh=""
if [ ! -f "$cache" ]; then
  fresh="it is not configured"
elif [ "${cached[CMAKE_GENERATOR]:-}" != Ninja ]; then
  fresh="it was made with another generator"
elif [ ! -f "$folder/build.ninja" ]; then
  fresh="its last configuration did not finish"
elif ! same_folder "${cached[CMAKE_HOME_DIRECTORY]:-}" "$PWD" \
  || ! same_folder "${cached[CMAKE_CACHEFILE_DIR]:-}" "$folder_path"; then
  fresh="it was made for ${cached[CMAKE_HOME_DIRECTORY]:-another checkout}"
elif [ ! -f "$stamp" ]; then
  fresh="what it was configured with is not known"
elif [ -n "${CXX:-}" ] && [ "$CXX" != "${asked[CXX]:-}" ]; then
  fresh="it was made with another compiler"
fi

configure=()
if [ -n "$fresh" ]; then
  [ ! -f "$cache" ] || echo "Configuring $folder/ afresh: $fresh"
  # CMake's own records go (the compiler and system found are kept in a folder named by
  # CMake's version); the objects stay, and Ninja rebuilds those now compiled otherwise.
  rm -rf "$cache" "$folder"/CMakeFiles/[0-9]* "$stamp"
  # What was asked before stays asked, unless given otherwise now.
  [ -n "${CXX:-}" ] || [ -z "${asked[CXX]:-}" ] || export CXX=${asked[CXX]}
  configure=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKYV_WERROR=OFF -DKYV_BUILD_TESTS=OFF)
  for key in "${!asked[@]}"; do
    [ "$key" = CXX ] || configure+=("$key=${asked[$key]}")
  done
  configure+=("${given[@]}")
else
  for name in "${!wanted[@]}"; do
    if [ -z "${asked[-D$name]+set}" ] || [ "${asked[-D$name]}" != "${wanted[$name]}" ]; then
      configure=("${given[@]}")
      break
    fi
  done
fi
if [ ${#configure[@]} -gt 0 ]; then
  cmake -S . -B "$folder" "${configure[@]}"
  for option in "${configure[@]}"; do
    [[ "$option" != -D* ]] || { name=${option%%=*}; asked[${name%%:*}]=${option#*=}; }
  done
  [ -z "${CXX:-}" ] || asked[CXX]=$CXX
  for key in "${!asked[@]}"; do printf '%s=%s\0' "$key" "${asked[$key]}"; done >"$stamp"
fi
# Ninja itself, without cmake --build before it: on a later run the build does nothing, and
# quickly. It runs as many jobs as it picks, or as CMAKE_BUILD_PARALLEL_LEVEL says.
ninja -C "$folder" ${CMAKE_BUILD_PARALLEL_LEVEL:+-j "$CMAKE_BUILD_PARALLEL_LEVEL"} "${@:-kyvdecrypt}"
