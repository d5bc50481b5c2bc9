#!/usr/bin/env bash
# Configures and builds the whole project into build/ (or $HG_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HG_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null \
  || { echo "build: cmake configure failed (see above)" >&2; exit 1; }
cmake --build "$build" -j "$(nproc)" || { echo "build: compilation failed (see above)" >&2; exit 1; }
