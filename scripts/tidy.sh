#!/usr/bin/env bash
# Runs clang-tidy over the given folders, or else over all of src/ and tools/.
set -euo pipefail
cd "$(dirname "$0")/.."

(($#)) || set -- src tools
# That preset compiles with clang, so its flags are ones that clang-tidy knows.
cmake --preset asan >/dev/null
find "$@" -name '*.cpp' -print0 | xargs -0 -n 1 -P "$(nproc)" clang-tidy -p build/asan --quiet
