#!/usr/bin/env bash
# Proves the run command: builds what scripts/run.sh builds in a fresh build
# directory, starts the editor on a virtual display, waits for its main
# window ("Vezivor3.01") and closes it. Fails when the build fails, when the
# editor ends before its window appears, or when no window appears within
# LORVEX_WINDOW_SECONDS (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-run-check

rm -rf "$build"
scripts/build-editor.sh "$build"
scripts/install-deps.sh @display

# Runs on the virtual display that xvfb-run starts for it (in a shell of its
# own, which gets the function's text).
watch_editor() {
  local editor=$1 seconds=$2 log=$3
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$editor" >"$log" 2>&1 &
  local pid=$! waited=0 status
  until xdotool search --onlyvisible --name '^Vezivor3\.01$' >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" && status=0 || status=$?
      echo "check-run: the editor ended (exit status $status) before its main window appeared" >&2
      return 1
    fi
    if ((waited >= seconds * 10)); then
      kill "$pid"
      echo "check-run: no main window after $seconds seconds" >&2
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  echo "check-run: the main window appeared after about $((waited / 10)) seconds"
  # No window manager runs here to ask the window to close: end the process
  # and make sure it goes.
  kill -TERM "$pid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  echo "check-run: the editor did not end on SIGTERM" >&2
  kill -KILL "$pid"
  return 1
}

log=$build/editor.log
if ! xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c "$(declare -f watch_editor)"'; watch_editor "$@"' _ "$build/bin/lorvex" "${LORVEX_WINDOW_SECONDS:-60}" "$log"; then
  echo "check-run: the editor's output:" >&2
  cat "$log" >&2
  exit 1
fi
echo "check-run: ok"
