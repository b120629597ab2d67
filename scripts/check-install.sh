#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks that the installed
# programs find their data there. Usage: scripts/check-install.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install: $*" >&2; exit 1; }
for file in bin/lorvex bin/lorvex-cli share/applications/lorvex.desktop share/lorvex/实体对应.txt \
  share/lorvex/软件信息/h反.txt; do
  [[ -f $prefix/$file ]] || fail "$file is missing"
done
grep -qx 'Exec=lorvex %F' "$prefix/share/applications/lorvex.desktop" || fail "the desktop entry does not pass files"

# The installed tool reads share/lorvex: it translates as the build tree's
# copy does, which reads the files beside it.
page='<p>x</p>'
installed=$(printf '%s' "$page" | "$prefix/bin/lorvex-cli" to-chinese --encoding utf-8)
built=$(printf '%s' "$page" | "$build/bin/lorvex-cli" to-chinese --encoding utf-8)
[[ $installed == "$built" && $installed != "$page" ]] ||
  fail "the installed lorvex-cli does not find its data (gave '$installed', the build gives '$built')"
echo "install: ok"
