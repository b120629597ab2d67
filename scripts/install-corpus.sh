#!/usr/bin/env bash
# Installs the round-trip corpus and the parsers that compare it (the pinned
# npm packages of tests/roundtrip/package-lock.json) into DIR/node_modules.
# Usage: scripts/install-corpus.sh DIR. Does nothing when DIR already holds
# exactly these packages.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?usage: scripts/install-corpus.sh DIR}

command -v node >/dev/null || scripts/install-deps.sh nodejs
command -v npm >/dev/null || scripts/install-deps.sh npm

mkdir -p "$dir"
if cmp -s tests/roundtrip/package-lock.json "$dir/package-lock.json" && [[ -d $dir/node_modules ]]; then
  exit 0
fi
cp tests/roundtrip/package.json tests/roundtrip/package-lock.json "$dir/"
echo "Installing the round-trip corpus into $dir"
npm ci --prefix "$dir" --ignore-scripts --no-audit --no-fund --loglevel=error
