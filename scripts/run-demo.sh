#!/usr/bin/env bash
# Installs what is needed, builds Tabloom with what it loads (the control library, its layers
# and the demo database demo.mdb; the test command builds the rest) and starts it.
# Without a display there is no window to use: Tabloom then runs once on a virtual display
# (Xvfb), loads the demo data, saves a picture of its main form and ends.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HG_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" HalvernGridCtl Tabloom demo_database
program="$build/bin/Tabloom"
if [ ! -x "$program" ]; then
  echo "run-demo: $program is missing after the build" >&2
  exit 1
fi

# Qt keeps its session files in a private runtime folder; a desktop session has one, a plain
# shell or a container often not.
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"; chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  picture="$build/tabloom-main-form.png"
  echo "run-demo: there is no display: running Tabloom once on a virtual display (Xvfb) to load the demo data"
  echo "run-demo: and save a picture of its main form"
  rm -f "$picture"
  if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --screenshot "$picture" || [ ! -s "$picture" ]; then
    echo "run-demo: Tabloom failed; no picture was saved" >&2
    exit 1
  fi
  echo "run-demo: done: the main form after Load Data is in $picture"
  exit 0
fi

echo "run-demo: starting Tabloom; Exit (or closing its window) ends it"
status=0
"$program" "$@" || status=$?
echo "run-demo: Tabloom has ended (status $status)"
exit "$status"
