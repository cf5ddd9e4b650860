#!/bin/bash
# What feeding a sound server stream costs by itself, apart from making the
# sound, for a few refill sizes: pacat streams silence (/dev/zero) in the
# program's format (32-bit float, two channels, 44100 Hz) with a 200 ms
# target latency on the end-to-end tests' private sound server. Printed per
# stream: CPU (run time of all threads, from
# /proc/PID/task/TID/schedstat) as a share of one core, how often its
# threads woke, and the CPU per wake-up; then the server's own CPU over the
# same interval and the latency it set its output to. pacat runs an
# ordinary mainloop and reads its input between writes, so its wake-ups are
# not exactly the program's, but the cost of a refill and how it scales
# with the refill size are the same kind of work: the server's request, a
# write into shared memory, the wake-ups of both sides.
#
# Two intervals of SECONDS each:
#   1. refills of 25 and 50 ms, and of 25 ms at the real-time priority the
#      program asks for its stream thread (where the system grants it), all
#      at the same time, so that all see the same machine load;
#   2. a refill of 100 ms alone. A stream that asks its latency to be
#      adjusted gets an output latency of (target - 2 x refill) / 2 from
#      PulseAudio, so a 100 ms refill of a 200 ms target sets the output to
#      its minimum (0.5 ms here), and the server then wakes thousands of
#      times a second for every stream on it, playing or corked. Measured
#      beside the others it would drag them into that state too.
#
# Usage: bench/acceptance/refill_cost.sh [seconds] (default 60)
set -u
cd "$(dirname "$0")/../.." || exit 1
seconds=${1:-60}
export E2E_ARTEFACTS="${TMPDIR:-/tmp}/refill-cost-artefacts"

. tests/e2e/harness.sh
e2e_begin
e2e_need pacat
e2e_start_pulse

# "nanoseconds-run times-switched-out" summed over the threads of PID.
usage()
{
    local task ns key value total_ns=0 switches=0
    for task in /proc/"$1"/task/*; do
        read -r ns _ <"$task/schedstat" || e2e_fail "pacat $1 is gone: $(cat "$E2E_TMP/pacat.log")"
        total_ns=$((total_ns + ns))
        while read -r key value; do
            case "$key" in
            voluntary_ctxt_switches: | nonvoluntary_ctxt_switches:) switches=$((switches + value)) ;;
            esac
        done <"$task/status"
    done
    echo "$total_ns $switches"
}

# Starts one pacat per RUN (refill size in ms, with ":rt" for real-time
# priority), measures them and the server over SECONDS, prints a line for
# each and stops them.
measure()
{
    local run pids="" pid priority ns0 sw0 ns1 sw1 label start end server_before server_after
    declare -A before
    for run in "$@"; do
        priority=()
        [ "${run#*:}" = rt ] && priority=(chrt -f 3)
        "${priority[@]}" pacat --playback --raw --format=float32le --rate=44100 --channels=2 \
            --latency-msec=200 --process-time-msec="${run%%:*}" --client-name="refill $run" \
            </dev/zero 2>>"$E2E_TMP/pacat.log" &
        pids="$pids $!"
        e2e_track $!
    done
    sleep 3
    for pid in $pids; do before[$pid]=$(usage "$pid"); done
    server_before=$(usage "$E2E_PULSE_PID")
    start=$(e2e_now)
    sleep "$seconds"
    end=$(e2e_now)
    server_after=$(usage "$E2E_PULSE_PID")
    for pid in $pids; do
        read -r ns0 sw0 <<<"${before[$pid]}"
        read -r ns1 sw1 <<<"$(usage "$pid")"
        label="${1%%:*} ms"
        [ "${1#*:}" = rt ] && label="$label, real-time priority"
        awk -v r="$label" -v n="$((ns1 - ns0))" -v w="$((sw1 - sw0))" -v d="$(e2e_calc "b - a" a="$start" b="$end")" \
            'BEGIN {printf "%-26s %13.3f %11.1f %15.1f\n", r, 100 * n / 1e9 / d, w / d, (w > 0 ? n / 1e3 / w : 0)}'
        shift
    done
    read -r ns0 _ <<<"$server_before"
    read -r ns1 _ <<<"$server_after"
    awk -v n="$((ns1 - ns0))" -v d="$(e2e_calc "b - a" a="$start" b="$end")" \
        -v l="$(pactl list sinks | sed -n 's/^[[:space:]]*Latency: [0-9]* usec, configured //p')" \
        'BEGIN {printf "  sound server: %.3f%% of one core, output latency %s\n", 100 * n / 1e9 / d, l}'
    # shellcheck disable=SC2086
    kill $pids
    # shellcheck disable=SC2086
    wait $pids 2>/dev/null
}

printf '%-26s %13s %11s %15s\n' "refill (200 ms target)" "% of one core" "wake-ups/s" "us per wake-up"
if chrt -f 3 true 2>/dev/null; then
    measure 25 50 25:rt
else
    measure 25 50
fi
measure 100
echo "measured over $seconds s each; $(nproc) cores; $(uptime | sed 's/.*load/load/')"
