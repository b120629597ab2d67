#!/usr/bin/env bash
# Builds what scripts/run.sh runs: installs the packages the build needs,
# configures BUILD_DIR (default: build) and builds the editor with the data
# files beside it (generated from data/). Optional parts, such as the
# benchmarks, are built only when their packages are installed.
# Usage: scripts/build-editor.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

scripts/install-deps.sh @build
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
# ccache, where a developer has it, makes a fresh build directory cheap.
if command -v ccache >/dev/null; then options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" "${options[@]}"
# lorvex_data writes the vocabulary files beside the executable, where the
# program reads them.
cmake --build "$build" -j "$(nproc)" --target lorvex lorvex_data
