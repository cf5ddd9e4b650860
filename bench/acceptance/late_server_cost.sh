#!/bin/bash
# What looking for a sound server costs while the program plays on OpenAL
# Soft's own device, and that the looking ends once it is on the server.
# The program starts with no server (OpenAL Soft's wave writer stands in for
# a sound card, as in the end-to-end test of a late server) and nothing
# playing; over SECONDS its threads are measured, each by name: CPU (run
# time, from /proc/PID/task/TID/schedstat) in ms per minute and how often it
# woke (context switches) per second. "hushmere-sound" is the thread that
# looks for the server once a second and, once there, feeds the stream.
# Then the tests' PulseAudio starts, the program moves there, and the same
# is measured over SECONDS with nothing playing (the stream corked).
#
# Usage: bench/acceptance/late_server_cost.sh [build directory] [seconds]
#        (defaults: build, 30)
set -u
cd "$(dirname "$0")/../.." || exit 1
build=${1:-build}
seconds=${2:-30}
export HUSHMERE="$build/app/hushmere" STALL_WITNESS="$build/tests/e2e/stall_witness"
export E2E_ARTEFACTS="${TMPDIR:-/tmp}/late-server-cost-artefacts"

. tests/e2e/harness.sh
e2e_begin
e2e_start_x
e2e_own_device
PULSE_SERVER=$(e2e_sound_server_address pulseaudio)
export PULSE_SERVER

# "NAME NANOSECONDS SWITCHES" for each thread of the program.
threads()
{
    local task name ns key value switches
    for task in /proc/"$E2E_HUSHMERE_PID"/task/*; do
        read -r name <"$task/comm" || continue
        read -r ns _ <"$task/schedstat" || continue
        switches=0
        while read -r key value; do
            case "$key" in
            voluntary_ctxt_switches: | nonvoluntary_ctxt_switches:) switches=$((switches + value)) ;;
            esac
        done <"$task/status"
        echo "${name// /_} $ns $switches"
    done
}

# Measures the program's threads over SECONDS and prints one line each,
# and the whole process last.
measure()
{
    local before after start end
    before=$(threads)
    start=$(e2e_now)
    sleep "$seconds"
    end=$(e2e_now)
    after=$(threads)
    awk -v span="$(e2e_calc "e - s" e="$end" s="$start")" '
        NR == FNR { ns[$1] += $2; sw[$1] += $3; next }
        { ns2[$1] += $2; sw2[$1] += $3 }
        END {
            for (name in ns2) {
                cpu = (ns2[name] - ns[name]) / 1e6 * 60 / span; woke = (sw2[name] - sw[name]) / span
                printf "  %-18s %8.2f ms CPU a minute, %7.2f wake-ups a second\n", name, cpu, woke
                total_cpu += cpu; total_woke += woke
            }
            printf "  %-18s %8.2f ms CPU a minute, %7.2f wake-ups a second\n", "(whole program)", total_cpu, total_woke
        }' <(echo "$before") <(echo "$after")
}

e2e_start_hushmere
e2e_wait_window Hushmere 15 >/dev/null || e2e_fail "the window Hushmere did not appear"
e2e_wait_window Error 1 >/dev/null && e2e_fail "the program found no sound output"
sleep 2
echo "On OpenAL Soft's own device, nothing playing, looking for a server, over $seconds s:"
measure

e2e_start_sound_server pulseaudio
for i in $(seq 1 50); do
    e2e_own_device_open || break
    sleep 0.1
done
e2e_own_device_open && e2e_fail "the program did not move to the server"
sleep 2
echo "Moved to the server, nothing playing (the stream corked), over $seconds s:"
measure
