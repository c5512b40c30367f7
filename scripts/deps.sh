#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools
  qt6-declarative-dev qt6-speech-dev
  qt6-speech-speechd-plugin qt6-speech-flite-plugin
  qt6-qpa-plugins libgl-dev
  libssl-dev
  # the window transitions reach the X server directly; tests watch window shapes
  libxcb1-dev libxcb-shape0-dev
  xvfb xdotool openbox fonts-dejavu-core shared-mime-info
  # pdftotext: tests read back the text of what was printed
  poppler-utils
  # scripts/format.sh and the test code_format; scripts/tidy.sh, which scripts/test.sh runs
  clang-format clang-tidy
  # scripts/cases-alone.sh reads the test list CTest writes as JSON
  jq
  # the install tests register the desktop entry and ask the desktop which program opens a file
  desktop-file-utils libglib2.0-bin
)

# Building with clang (CXX=clang++ scripts/test.sh) needs it installed too.
[[ "${CXX:-}" != *clang* ]] || packages+=(clang)

# One query for all, read without further processes: a later run must start quickly.
declare -A installed=()
while read -r name status; do
  [ "$status" != ii ] || installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
