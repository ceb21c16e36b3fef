#!/usr/bin/env bash
# Fails on an include that points against the order of src/layers.txt.
set -euo pipefail
cd "$(dirname "$0")/../src"

grep -rnE --include='*.h' --include='*.cpp' '^\s*#\s*include "' -- * | awk -F'"' '
    function rank(path,    i) {
        for (i = 1; i <= count; i++) if (index(path, layers[i] "/") == 1) return i
        return 0
    }
    NR == FNR { if (/^[a-z]/) layers[++count] = $0; next }
    !rank($1) { print "src/" $0 ": the file is in no layer"; failed = 1; next }
    !rank($2) || $2 ~ /\.\./ { print "src/" $0 ": name the file from src/"; failed = 1; next }
    rank($2) > rank($1) { print "src/" $0 ": points to a later layer"; failed = 1 }
    END { exit failed }
' layers.txt -
