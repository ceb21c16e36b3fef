#!/usr/bin/env bash
# Builds everything and runs the tests. Arguments go to ctest; PRESET picks another build than the release.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${PRESET:-release}
scripts/build.sh "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"
