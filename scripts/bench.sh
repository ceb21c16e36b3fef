#!/usr/bin/env bash
# Builds and runs the benchmarks. Arguments go to Google Benchmark, as in --benchmark_filter=Tweens.
set -euo pipefail
root=$(dirname "$0")/..

"$root/scripts/build.sh" release bench >&2
exec "$root/build/release/bench" "$@"
