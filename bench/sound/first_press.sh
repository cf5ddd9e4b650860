#!/bin/sh
# The first press of the longest recording and of brown noise, each in
# ROUNDS fresh processes, and the median of each figure.
# Usage: bench/sound/first_press.sh [build] [rounds]   (build the target
# first_press first)
set -eu
build=${1:-build}
rounds=${2:-9}
for entry in "Generate Brown Noise" "NEAT Reminder (5 minutes)"; do
    i=0
    : >"${TMPDIR:-/tmp}/first_press.$$"
    while [ "$i" -lt "$rounds" ]; do
        "$build/bench/sound/first_press" "$entry" >>"${TMPDIR:-/tmp}/first_press.$$"
        i=$((i + 1))
    done
    # Median of each column: ms, faults, system ms.
    for column in 1 3 6; do
        cut -d' ' -f"$column" "${TMPDIR:-/tmp}/first_press.$$" | sort -n | awk '{v[NR]=$1} END {printf "%s ", v[int((NR+1)/2)]}'
    done | awk -v e="$entry" '{printf "%-28s %8s ms  %8s minor faults  %6s ms system\n", e, $1, $2, $3}'
    rm -f "${TMPDIR:-/tmp}/first_press.$$"
done
