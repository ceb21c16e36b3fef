#!/usr/bin/env bash
# measure.sh [start|memory|pace]...: measures the whole game, as docs/performance.md reports it. Without a
# display it brings its own. The pace takes as long as a level does.
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
programs=$root/build/release

[[ ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]] ||
    SDL_AUDIODRIVER=dummy exec xvfb-run --auto-servernum --server-args='-noreset -screen 0 1920x1600x24' "$0" "$@"
"$root/scripts/build.sh" release stopwatch playtest >&2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export STOCKADE_DATA=$scratch/data MESA_SHADER_CACHE_DIR=$scratch/shaders

# Prints what the stopwatch measured, if it ran, and then the program's peak memory and use of a core.
run() {
    command time --output "$scratch/usage" --format '%M %P' "$@" 2>&1 | sed -n 's/^measured: //p'
    read -r kib load <"$scratch/usage"
    echo "peak $((kib / 1024)) MiB, $load of a core"
}

# The median of nine starts, each without the folders named.
start_without() {
    for _ in {1..9}; do
        rm -rf "$@"
        "$programs/stopwatch" start "$(date +%s%3N)" 2>&1 | sed -n 's/^measured: //p'
    done | sort -n | sed -n 5p
}

start() {
    echo "First start, driver's shader cache empty: $(start_without "$STOCKADE_DATA" "$MESA_SHADER_CACHE_DIR") ms"
    echo "First start: $(start_without "$STOCKADE_DATA") ms"
    echo "Later start: $(start_without) ms"
}

memory() {
    echo "A level, not drawn: $(run "$programs/playtest" --bot win --no-render)"
    echo "A level, drawn offscreen: $(run "$programs/playtest" --bot win)"
}

pace() {
    echo "A level in the window: $(run "$programs/stopwatch" level)"
}

(($#)) || set -- start memory pace
for figure; do
    [[ $figure =~ ^(start|memory|pace)$ ]] || { echo "Usage: measure.sh [start|memory|pace]..." >&2; exit 1; }
    "$figure"
done
