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
  # scripts/format.sh and the test code_format
  clang-format
  # scripts/cases-alone.sh reads the test list CTest writes as JSON
  jq
  # the install tests register the desktop entry and ask the desktop which program opens a file
  desktop-file-utils libglib2.0-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
