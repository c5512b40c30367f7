#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every
# test. The build lies in build-test/, so that run.sh's build/ keeps its own settings; built
# with clang (CXX=clang++), in build-test-clang/, so that neither compiler's build is lost.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
folder=build-test
[[ "${CXX:-}" != *clang* ]] || folder=build-test-clang
# KYV_SANITIZE=1: built with AddressSanitizer and UndefinedBehaviorSanitizer, in a folder of
# its own. Leaks are not looked for: Qt's plug-ins keep what they allocate until the end.
sanitize=OFF
if [ "${KYV_SANITIZE:-0}" = 1 ]; then
  sanitize=ON
  folder=$folder-sanitize
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
fi
# --label NAME builds and runs only the tests of that CTest label (tests/CMakeLists.txt).
target=all
ctest_options=()
if [ "${1:-}" = --label ]; then
  target=kyv_tests_$2
  ctest_options=(--label-regex "^$2\$")
fi
scripts/build.sh -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKYV_WERROR=ON \
  -DKYV_BUILD_TESTS=ON -DKYV_SANITIZE=$sanitize "$target"
# The checks of .clang-tidy run over the built sources that changed against main, or over
# every one with KYV_TIDY=all (as CI runs it); a sanitizer build has nothing new for them.
if [ "$sanitize" = OFF ]; then
  scripts/tidy.sh "$folder"
fi
# Tests talk to no speech daemon or session bus of the machine.
export QT_LOGGING_RULES="${QT_LOGGING_RULES:-qt.speech*=false}"
unset DBUS_SESSION_BUS_ADDRESS || true
# The core's tests run with no display; every other test program runs on a virtual
# X server of its own (tests/with-display.sh).
ctest --test-dir "$folder" --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" \
  --timeout 300 --no-tests=error "${ctest_options[@]}"
