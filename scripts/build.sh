#!/usr/bin/env bash
# Configures and builds the project into build/ (or $HG_BUILD_DIR): the targets named on the
# command line, or every target (all tests and benchmarks) when none is named.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HG_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null \
  || { echo "build: cmake configure failed (see above)" >&2; exit 1; }
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}" || { echo "build: compilation failed (see above)" >&2; exit 1; }
