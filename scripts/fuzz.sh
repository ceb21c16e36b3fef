#!/usr/bin/env bash
# fuzz.sh [SECONDS] [TARGET...]: fuzzes each target, or else all of them, for that long (default 300).
# JOBS targets run at a time. Logs, findings and the growing corpora are in build/asan/fuzzing/.
set -euo pipefail
cd "$(dirname "$0")/.."

export seconds=${1:-300}
shift || true
(($#)) || set -- $(ls fuzz/inputs)
scripts/build.sh asan fuzz

fuzz_one() {
    local work=$PWD/build/asan/fuzzing/$1
    local inputs=("$work/corpus" "$PWD/fuzz/inputs/$1")
    # The game's own files are the best seeds for their formats.
    [[ ! -d content/$1 ]] || inputs+=("$PWD/content/$1")
    local words=()
    [[ ! -f fuzz/words/$1.dict ]] || words=("-dict=$PWD/fuzz/words/$1.dict")
    mkdir -p "$work/corpus"
    if build/asan/fuzz --target="$1" -max_total_time="$seconds" -timeout=60 -print_funcs=0 \
        -artifact_prefix="$work/" "${words[@]}" "${inputs[@]}" >"$work/log" 2>&1; then
        echo "$1: $(tail -n 1 "$work/log")"
    else
        printf '%s: FAILED\n%s\n' "$1" "$(grep -vE '^#[0-9]' "$work/log" | tail -n 80)"
        return 1
    fi
}
export -f fuzz_one
printf '%s\n' "$@" | xargs -n 1 -P "${JOBS:-$(nproc)}" bash -c 'fuzz_one "$0"'
