#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
root=$(dirname "$0")/..

"$root/scripts/build.sh" release stockade content
exec "$root/build/release/stockade"
