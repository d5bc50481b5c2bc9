#!/usr/bin/env bash
# Installs what is needed, builds, and starts Tabloom on the demo database. Without a
# display it starts a virtual one (Xvfb), so the program always has a screen to show on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HG_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
program="$build/bin/Tabloom"
if [ ! -x "$program" ]; then
  echo "run-demo: Tabloom is not built yet; the build holds:" >&2
  ls "$build/bin" >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-demo: no display, starting Tabloom under Xvfb"
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"
