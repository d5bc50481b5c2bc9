#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test with ctest, once built with g++ into
# build/ (or $HG_BUILD_DIR) and once with clang into build-clang/ (or $HG_CLANG_BUILD_DIR), so
# that the tree keeps building with both of Debian's compilers. No display is needed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HG_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"; chmod 700 "$XDG_RUNTIME_DIR"; export XDG_RUNTIME_DIR
fi
run_suite() {
  (cd "$1" && ctest --output-on-failure -j "$(nproc)" --timeout 300) || { echo "test: some tests failed in $1 (see above)" >&2; exit 1; }
}
run_suite "$build"
clang_build="${HG_CLANG_BUILD_DIR:-$root/build-clang}"
echo "test: building again with clang into $clang_build"
CC=clang CXX=clang++ HG_BUILD_DIR="$clang_build" bash "$root/scripts/build.sh"
run_suite "$clang_build"
