#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Lorvex
# need, only those that are missing. Usage: scripts/install-deps.sh ITEM...
# where an ITEM is a package name or one of the groups below written with a
# leading @ (scripts/install-deps.sh @build @display). The scripts name
# groups, so each list is kept here once.
set -euo pipefail

group() {
  case $1 in
    # Configuring and building the editor, lorvex-cli and the tests.
    build) echo build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev \
      qt6-base-dev qt6-svg-dev qt6-webengine-dev libqscintilla2-qt6-dev libgl-dev fonts-noto-cjk ;;
    # The benchmarks under bench/ (built when this is installed), and the
    # real-world pages, scripts and style sheets the translation benchmark
    # reads from their packages.
    bench) echo libbenchmark-dev node-normalize.css libjs-backbone libjs-vue libjs-jquery-ui-docs \
      libjs-bootstrap5-doc ;;
    # A virtual display for the editor on a machine without one, and the
    # tool that finds its window there.
    display) echo xvfb xauth xdotool ;;
    # The vocabulary tests check translated scripts with node and run the
    # translated examples in headless Chromium.
    vocab) echo nodejs chromium ;;
    # libFuzzer needs clang and its runtime.
    fuzz) echo clang libclang-rt-14-dev ;;
    *) echo "install-deps.sh: unknown group @$1" >&2; return 1 ;;
  esac
}

packages=()
for item in "$@"; do
  if [[ $item == @* ]]; then
    list=$(group "${item#@}")
    read -ra members <<<"$list"
    packages+=("${members[@]}")
  else
    packages+=("$item")
  fi
done

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
