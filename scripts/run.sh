#!/usr/bin/env bash
# Builds the Lorvex editor and starts it: installs whatever Debian packages
# are missing (CJK fonts included), builds with CMake (scripts/build-editor.sh)
# and runs build/bin/lorvex with the arguments given. Without a display it
# starts the editor on a virtual one (Xvfb), installing that first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-editor.sh build

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  scripts/install-deps.sh @display
  echo "No display: starting the editor on a virtual X display (Xvfb), where it cannot be seen." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/lorvex "$@"
fi
exec build/bin/lorvex "$@"
