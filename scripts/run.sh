#!/usr/bin/env bash
# Builds the Lorvex editor and starts it: installs whatever Debian packages
# are missing (CJK fonts included), builds with CMake, puts the shipped data
# files beside the executable (generated from data/) and runs build/bin/lorvex.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build-essential cmake ninja-build pkg-config \
  libgtest-dev libgmock-dev \
  qt6-base-dev qt6-svg-dev libqscintilla2-qt6-dev libgl-dev fonts-noto-cjk

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# lorvex_data writes the vocabulary files beside the executable, where the
# program reads them.
cmake --build build -j "$(nproc)" --target lorvex lorvex_data

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display: start a desktop session, or try: xvfb-run scripts/run.sh" >&2
  exit 1
fi
exec build/bin/lorvex "$@"
