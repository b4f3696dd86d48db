#!/usr/bin/env bash
# Builds the benchmark preset (Release, -DSLIPSTREAM_BENCHMARKS=ON) and runs every benchmark in
# bench/, one executable after the other, each with its own figures.
#
#   scripts/bench.sh [BUILD_DIR] [-- GOOGLE_BENCHMARK_OPTIONS...]
#
# BUILD_DIR defaults to the preset's build-bench. Options after "--" go to every executable,
# e.g. `scripts/bench.sh -- --benchmark_format=json`. Exits non-zero when the build or a
# benchmark fails; the figures themselves are never judged here (see docs/performance.md).
# The simulation's real-time factor, side by side with SuperTuxKart's, is scripts/sim-speed.py.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
if [[ $# -gt 0 && "$1" != "--" ]]; then
    build="$(realpath -m "$1")"
    shift
fi
[[ "${1:-}" == "--" ]] && shift

cd "$root"
cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" -j"${SLIPSTREAM_JOBS:-4}"

shopt -s nullglob
benchmarks=("$build"/bench/bench_*)
[[ ${#benchmarks[@]} -gt 0 ]] || { echo "bench: no benchmark executables in $build/bench" >&2; exit 1; }
for benchmark in "${benchmarks[@]}"; do
    [[ -x "$benchmark" ]] || continue
    echo "== $(basename "$benchmark")"
    "$benchmark" "$@"
done
