#!/usr/bin/env bash
# Builds the benchmarks in Release into build-release/ (or $HG_BENCH_BUILD_DIR) and runs each
# program twice: with glibc keeping freed memory in the process (no mmap for large blocks, no
# trimming; the setting the speed goals are read with, since this machine's fresh pages are
# dear) and then with glibc's defaults. Every side of every comparison runs under the same one.
#   scripts/run-bench.sh [benchmark flags...]      e.g. --benchmark_filter='BM_Load|Add'
#   HG_BENCHES="control_bench" scripts/run-bench.sh   only that program (default: all of them)
# Only the aggregates (mean, median, spread of the repetitions) are printed unless a flag says
# otherwise; read the medians.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HG_BENCH_BUILD_DIR:-$root/build-release}"
benches=(${HG_BENCHES:-control_bench grid_cell_text_bench})
kept="glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=68719476736"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHG_BUILD_TESTS=OFF >/dev/null \
  || { echo "run-bench: cmake configure failed" >&2; exit 1; }
cmake --build "$build" -j "${HG_JOBS:-8}" $(printf -- '--target %s ' "${benches[@]}") \
  || { echo "run-bench: build failed" >&2; exit 1; }

for setting in kept default; do
  for bench in "${benches[@]}"; do
    echo "=== $bench, freed memory: $setting"
    if [ "$setting" = kept ]; then
      GLIBC_TUNABLES="$kept" "$build/bin/$bench" --benchmark_report_aggregates_only=true "$@"
    else
      env -u GLIBC_TUNABLES "$build/bin/$bench" --benchmark_report_aggregates_only=true "$@"
    fi
  done
done
