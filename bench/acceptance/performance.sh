#!/bin/bash
# What Hushmere costs while it runs, measured in one run on a private X
# server and sound server (the end-to-end tests' harness), and set beside
# other programs doing the same work at the same time:
#   - CPU over SECONDS with five rows playing: brown noise, the 440 Hz sine at
#     rate 882, "Clock Ticking", "Space Breeze" at volume 30 and
#     "NEAT Reminder (30 seconds)"; against five SoX `play` processes playing
#     the same samples (written to WAV files first by render_sounds, from the
#     program's own synthesis and decoder) at the same speeds and gains:
#         play -v GAIN FILE speed FACTOR repeat -
#     SoX's speed effect changes pitch and tempo together by resampling, as a
#     row's rate does (tempo and pitch change one without the other; rate
#     only converts the sample rate). Goals: the program at most a quarter
#     of SoX's total, and under 2% of one core. Both play at the same time,
#     so that both are measured over the same interval: on a shared machine
#     the CPU time a given piece of work takes drifts with the load by tens
#     of percent from one minute to the next. The interval is also shown in
#     parts of 10 s, to show how steady the figures are, and the program's
#     share is split by thread.
#   - CPU over SECONDS with nothing playing, against bare_timer, a bare Qt
#     Widgets program holding the same 200 ms clock timer and label, run at
#     the same time for the same reason (goal: at most 0.05 points of one
#     core more than it).
#   - Resident memory at start, with five rows playing brown noise, and with
#     one and with five rows playing "NEAT Reminder (5 minutes)" (five share
#     one decoded copy).
#   - Start-up time: from starting the process until its window is mapped,
#     over STARTS starts.
# CPU is the run time of a process's threads (the first field of
# /proc/PID/task/TID/schedstat, in nanoseconds: the figure the kernel scales
# utime + stime to, without their 10 ms steps, which would be as large as
# the idle goal itself over a minute) as a share of one core over the
# wall-clock interval; a thread that ends within an interval drops out of
# it. The sound server's own CPU is printed beside it.
#
# On a virtual machine the host now and then stops a virtual CPU for tens
# of milliseconds, and the kernel charges the stop as run time to whichever
# thread had the CPU; a few such stops in a minute can double a quiet
# thread's figure. Where perf can record the scheduler's and the timers'
# events on all CPUs (as root), both intervals are recorded and
# stalled_time.py finds the stops by the timers that fired late; the table
# then also gives each CPU figure net of the stops it was charged, and the
# goals judged on those.
#
# Usage: bench/acceptance/performance.sh [build directory] [seconds] [starts]
#        (defaults: build, 60, 5; build the targets hushmere,
#        send_close_request, render_sounds and bare_timer first)
# Screenshots of the scenes measured are kept in BUILD/bench/acceptance/artefacts.
set -u
cd "$(dirname "$0")/../.." || exit 1
build=${1:-build}
seconds=${2:-60}
starts=${3:-5}
export HUSHMERE="$build/app/hushmere"
export SEND_CLOSE="$build/tests/e2e/send_close_request"
export E2E_ARTEFACTS="$build/bench/acceptance/artefacts"
render="$build/bench/acceptance/render_sounds"
bare="$build/bench/acceptance/bare_timer"
for program in "$HUSHMERE" "$SEND_CLOSE" "$render" "$bare"; do
    if [ ! -x "$program" ]; then
        echo "missing $program: cmake --build $build --target hushmere send_close_request render_sounds bare_timer" >&2
        exit 2
    fi
done

. tests/e2e/harness.sh
e2e_begin
e2e_need play pactl
e2e_start_x
e2e_start_pulse
"$render" "$E2E_TMP" || e2e_fail "could not write the sounds for SoX"

# Menu positions, counted from "Generate Brown Noise", where a list opens.
SINE_440=4
CLOCK_TICKING=7
SPACE_BREEZE=18
NEAT_30_SECONDS=19
NEAT_5_MINUTES=22

say() { echo "performance: $*" >&2; }

# Writes to FILE the wall-clock time, then one line per thread of the
# processes PIDS: "pid tid nanoseconds-run times-switched-out name". A
# thread is switched out each time it goes to sleep (or is preempted), so
# the count says how often it woke.
snapshot()
{
    local file="$1" pid task ns key value switches name
    shift
    {
        echo "time $(e2e_now)"
        for pid in "$@"; do
            [ -d "/proc/$pid/task" ] || e2e_fail "process $pid is gone"
            for task in /proc/"$pid"/task/*; do
                read -r ns _ <"$task/schedstat" 2>/dev/null || continue
                read -r name <"$task/comm" 2>/dev/null || continue
                switches=0
                while read -r key value; do
                    case "$key" in
                    voluntary_ctxt_switches: | nonvoluntary_ctxt_switches:) switches=$((switches + value)) ;;
                    esac
                done <"$task/status"
                echo "$pid ${task##*/} $ns $switches $name"
            done
        done
    } >"$file"
}

# Prints the share of one core (in %) that each of PIDS used between the
# snapshots BEFORE and AFTER, in the order given; a group of processes is
# one argument, its numbers separated by commas.
shares()
{
    local before="$1" after="$2"
    shift 2
    awk -v groups="$*" '
        FNR == 1 { file++; t[file] = $2; next }
        file == 1 { was[$2] = $3; next }
        { pid[$2] = $1; now[$2] = $3 }
        END {
            n = split(groups, group, " ")
            for (g = 1; g <= n; g++) {
                split(group[g], member, ",")
                for (m in member) wanted[member[m]] = g
            }
            for (tid in now) if (pid[tid] in wanted) used[wanted[pid[tid]]] += now[tid] - was[tid]
            for (g = 1; g <= n; g++)
                printf "%.3f%s", 100 * used[g] / 1e9 / (t[2] - t[1]), (g < n ? " " : "\n")
        }' "$before" "$after"
}

# Prints, one line each, the share of one core (in %) that the threads of
# PID used between the snapshots BEFORE and AFTER and how often they woke,
# by thread name, largest first; the main thread, which runs the event
# loop, is marked [main].
thread_shares()
{
    local before="$1" after="$2" pid="$3"
    awk -v want="$pid" '
        FNR == 1 { file++; t[file] = $2; next }
        $1 != want { next }
        { name = $5; for (i = 6; i <= NF; i++) name = name " " $i; if ($2 == $1) name = name " [main]" }
        file == 1 { was[$2] = $3; woke[$2] = $4; next }
        { used[name] += $3 - was[$2]; wakes[name] += $4 - woke[$2]; threads[name]++ }
        END {
            d = t[2] - t[1]
            for (name in used)
                printf "%.3f %.1f %s%s\n", 100 * used[name] / 1e9 / d, wakes[name] / d, name,
                    (threads[name] > 1 ? " (" threads[name] " threads)" : "")
        }' "$before" "$after" | sort -rn |
        awk '{share = $1; wakes = $2; $1 = $2 = ""; printf "  %-38s %6.3f %% of one core, %6.1f wake-ups/s\n", substr($0, 3), share, wakes}'
}

# Recording of the scheduler's and the timers' events on all CPUs, for
# stalled_time.py: "record_stops FILE SECONDS" runs in the background;
# net_of_stops prints "run stalled" per group (% of one core).
stop_events=(-e sched:sched_switch -e timer:hrtimer_start -e timer:hrtimer_expire_entry)
if command -v perf >/dev/null 2>&1 &&
    perf record "${stop_events[@]}" -a -o "$E2E_TMP/perf-probe.data" -- true >/dev/null 2>&1; then
    stops_known=1
else
    stops_known=0
    say "perf cannot record the scheduler's events here (needs perf and root): no figures net of the machine's stops"
fi
record_stops()
{
    [ "$stops_known" = 1 ] || return 0
    perf record "${stop_events[@]}" -a -o "$1" -- sleep "$2" >/dev/null 2>&1 || echo "perf record failed" >"$1.failed"
}
net_of_stops()
{
    local data="$1"
    shift
    perf script -i "$data" -F comm,pid,tid,cpu,time,event,trace >"$data.txt" 2>/dev/null &&
        /usr/bin/python3 bench/acceptance/stalled_time.py "$data.txt" "$@"
}

rss_mib() { awk '/^VmRSS:/ {printf "%.1f\n", $2 / 1024}' "/proc/$1/status"; }

start_bare()
{
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP" "$bare" >"$E2E_TMP/bare_timer.log" 2>&1 &
    bare_pid=$!
    e2e_track $bare_pid
    e2e_wait_window bare_timer 15 >/dev/null || e2e_fail "the window bare_timer did not appear"
}

start_program()
{
    e2e_start_hushmere
    win=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"
    xdotool windowfocus --sync "$win" || e2e_fail "could not focus the window"
    sleep 2
}

stop_program()
{
    e2e_close_request "$win" || e2e_fail "could not send the close request"
    e2e_wait_exit 10 || e2e_fail "the program did not end"
}

play_rows()
{
    local row
    for row in "$@"; do
        e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle "$row")" || e2e_fail "could not press play in row $row"
        sleep 0.5
    done
}

stream_count() { pactl list short sink-inputs | wc -l; }

# --- Nothing playing, beside a bare Qt program with the same timer ---------
start_bare
start_program
rss_start=$(rss_mib "$E2E_HUSHMERE_PID")
say "nothing playing: measuring CPU for $seconds s beside bare_timer"
record_stops "$E2E_TMP/idle.data" "$seconds" &
stops_pid=$!
snapshot "$E2E_TMP/idle-before" "$E2E_HUSHMERE_PID" "$bare_pid" "$E2E_PULSE_PID"
sleep "$seconds"
snapshot "$E2E_TMP/idle-after" "$E2E_HUSHMERE_PID" "$bare_pid" "$E2E_PULSE_PID"
wait "$stops_pid"
read -r cpu_idle cpu_bare server_idle <<<"$(shares "$E2E_TMP/idle-before" "$E2E_TMP/idle-after" \
    "$E2E_HUSHMERE_PID" "$bare_pid" "$E2E_PULSE_PID")"
threads_idle=$(thread_shares "$E2E_TMP/idle-before" "$E2E_TMP/idle-after" "$E2E_HUSHMERE_PID")
threads_bare=$(thread_shares "$E2E_TMP/idle-before" "$E2E_TMP/idle-after" "$bare_pid")
kill "$bare_pid"
wait "$bare_pid" 2>/dev/null

# --- Five rows and five SoX processes, side by side --------------------------
e2e_choose "$win" 2 "$SINE_440"
xdotool key Tab Tab Tab
e2e_repeat_key Prior 44   # rate 882
xdotool key Right
e2e_choose "$win" 3 "$CLOCK_TICKING"
e2e_choose "$win" 4 "$SPACE_BREEZE"
xdotool key Tab Tab Tab Tab
e2e_repeat_key Next 7     # volume 30
e2e_choose "$win" 5 "$NEAT_30_SECONDS"
play_rows 1 2 3 4 5
sleep 2
e2e_screenshot performance-five-rows
[ "$(stream_count)" = 1 ] || e2e_fail "the program has $(stream_count) streams at the sound server"

export AUDIODRIVER=pulseaudio
sox_pids=""
play_sox()
{
    play -q "$@" repeat - 2>>"$E2E_TMP/sox.log" &
    sox_pids="$sox_pids $!"
    e2e_track $!
}
play_sox "$E2E_TMP/brown_noise.wav"
play_sox "$E2E_TMP/sine_440.wav" speed 2
play_sox "$E2E_TMP/clock_ticking.wav"
play_sox -v 0.3 "$E2E_TMP/space_breeze.wav"
play_sox "$E2E_TMP/neat_reminder_30_seconds.wav"
sleep 3
[ "$(stream_count)" = 6 ] || e2e_fail "$(stream_count) streams at the sound server, not 6: $(cat "$E2E_TMP/sox.log")"

say "five rows and five SoX play processes: measuring CPU for $seconds s"
# shellcheck disable=SC2086
sox_group=$(echo $sox_pids | tr ' ' ',')
record_stops "$E2E_TMP/five.data" "$seconds" &
stops_pid=$!
part=10
elapsed=0
parts=0
while :; do
    # shellcheck disable=SC2086
    snapshot "$E2E_TMP/five-$parts" "$E2E_HUSHMERE_PID" $sox_pids "$E2E_PULSE_PID"
    [ "$elapsed" -ge "$seconds" ] && break
    step=$(( seconds - elapsed < part ? seconds - elapsed : part ))
    sleep "$step"
    elapsed=$((elapsed + step))
    parts=$((parts + 1))
done
wait "$stops_pid"
rss_five=$(rss_mib "$E2E_HUSHMERE_PID")
# shellcheck disable=SC2086
kill $sox_pids
# shellcheck disable=SC2086
wait $sox_pids 2>/dev/null
stop_program

# Per part and over the whole interval: Hushmere, SoX (all five), the ratio
# and the sound server, as % of one core.
part_lines=""
origin=$(awk 'NR == 1 {print $2}' "$E2E_TMP/five-0")
for i in $(seq 1 "$parts"); do
    read -r h x p <<<"$(shares "$E2E_TMP/five-$((i - 1))" "$E2E_TMP/five-$i" "$E2E_HUSHMERE_PID" "$sox_group" "$E2E_PULSE_PID")"
    part_lines+=$(awk -v h="$h" -v x="$x" -v p="$p" -v o="$origin" '
        NR == 1 {a = $2} NR > 1 && FNR == 1 {b = $2}
        END {printf "part %.0f-%.0f s: Hushmere %.3f, SoX %.3f, ratio %.2f, sound server %.3f",
             a - o, b - o, h, x, (x > 0 ? h / x : 0), p}' "$E2E_TMP/five-$((i - 1))" "$E2E_TMP/five-$i")$'\n'
done
read -r cpu_five cpu_sox server_both <<<"$(shares "$E2E_TMP/five-0" "$E2E_TMP/five-$parts" "$E2E_HUSHMERE_PID" "$sox_group" "$E2E_PULSE_PID")"
threads_five=$(thread_shares "$E2E_TMP/five-0" "$E2E_TMP/five-$parts" "$E2E_HUSHMERE_PID")
measured_pid=$E2E_HUSHMERE_PID

# --- Memory ------------------------------------------------------------------
start_program
play_rows 1 2 3 4 5   # every row starts on "Generate Brown Noise"
sleep 2
rss_brown=$(rss_mib "$E2E_HUSHMERE_PID")
stop_program

start_program
e2e_choose "$win" 1 "$NEAT_5_MINUTES"
play_rows 1
sleep 4
rss_neat_one=$(rss_mib "$E2E_HUSHMERE_PID")
for row in 2 3 4 5; do
    e2e_choose "$win" "$row" "$NEAT_5_MINUTES"
done
play_rows 2 3 4 5
sleep 4
e2e_screenshot performance-five-neat-reminders
rss_neat_five=$(rss_mib "$E2E_HUSHMERE_PID")
stop_program

# --- Start-up time -----------------------------------------------------------
: >"$E2E_TMP/starts"
for i in $(seq 1 "$starts"); do
    started=$(e2e_now)
    e2e_start_hushmere
    until xdotool search --onlyvisible --name '^Hushmere$' >/dev/null 2>&1; do
        sleep 0.005
    done
    shown=$(e2e_now)
    e2e_calc "1000 * (b - a)" a="$started" b="$shown" >>"$E2E_TMP/starts"
    win=$(e2e_wait_window Hushmere 5) || e2e_fail "the window Hushmere did not appear"
    sleep 0.5
    stop_program
done
startup=$(awk '{s += $1; if (NR == 1 || $1 < lo) lo = $1; if ($1 > hi) hi = $1} END {printf "%.0f %.0f %.0f", s / NR, lo, hi}' "$E2E_TMP/starts")
read -r startup_mean startup_min startup_max <<<"$startup"

# --- Net of the machine's stops ----------------------------------------------
# Each figure above less the part of it that the recording shows fell inside
# a stop of its CPU.
net_known=0
if [ "$stops_known" = 1 ] && [ ! -e "$E2E_TMP/idle.data.failed" ] && [ ! -e "$E2E_TMP/five.data.failed" ] &&
    idle_stops=$(net_of_stops "$E2E_TMP/idle.data" "hushmere=$measured_pid" "bare=$bare_pid") &&
    five_stops=$(net_of_stops "$E2E_TMP/five.data" "hushmere=$measured_pid" "sox=$sox_group"); then
    net_known=1
    stalled() { awk -v want="$2" '$1 == want {print $3}' <<<"$1"; }
    stopped() { awk '$1 == "stopped" {$1 = ""; sub(/^ /, ""); gsub(/ /, " / "); print}' <<<"$1"; }
    net() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a - b}'; }
    cpu_five_net=$(net "$cpu_five" "$(stalled "$five_stops" hushmere)")
    cpu_sox_net=$(net "$cpu_sox" "$(stalled "$five_stops" sox)")
    cpu_idle_net=$(net "$cpu_idle" "$(stalled "$idle_stops" hushmere)")
    cpu_bare_net=$(net "$cpu_bare" "$(stalled "$idle_stops" bare)")
    ratio_net=$(awk -v a="$cpu_five_net" -v b="$cpu_sox_net" 'BEGIN {printf "%.3f", a / b}')
    idle_over_net=$(awk -v a="$cpu_idle_net" -v b="$cpu_bare_net" 'BEGIN {printf "%+.3f", a - b}')
    stopped_five=$(stopped "$five_stops")
    stopped_idle=$(stopped "$idle_stops")
fi

# --- The table -----------------------------------------------------------------
# "met" or "missed": whether VALUE OP LIMIT holds (OP is < or <=).
verdict() { awk -v v="$1" -v l="$3" -v op="$2" 'BEGIN {print ((op == "<" ? v < l : v <= l) ? "met" : "missed")}'; }
ratio=$(awk -v a="$cpu_five" -v b="$cpu_sox" 'BEGIN {printf "%.3f", a / b}')
idle_over=$(awk -v a="$cpu_idle" -v b="$cpu_bare" 'BEGIN {printf "%+.3f", a - b}')
printf '\n%-60s %13s   %s\n' "measure" "value" "goal"
row() { printf '%-60s %13s   %s\n' "$1" "$2" "${3:-}"; }
row "CPU, five rows playing, Hushmere (% of one core)" "$cpu_five" "< 2: $(verdict "$cpu_five" "<" 2)"
row "CPU, the same five sounds, five SoX play (% of one core)" "$cpu_sox"
row "ratio Hushmere / SoX, five rows" "$ratio" "<= 0.25: $(verdict "$ratio" "<=" 0.25)"
row "CPU, nothing playing, Hushmere (% of one core)" "$cpu_idle"
row "CPU, same interval, bare Qt program, same timer (% of core)" "$cpu_bare"
row "Hushmere idle minus bare Qt program (points)" "$idle_over" "<= +0.05: $(verdict "$idle_over" "<=" 0.05)"
row "  sound server: with both playing / program idle" "$server_both / $server_idle"
if [ "$net_known" = 1 ]; then
    row "share of time each CPU stood still, five rows (%)" "$stopped_five"
    row "share of time each CPU stood still, nothing playing (%)" "$stopped_idle"
    row "net of stops: five rows, Hushmere / SoX (% of one core)" "$cpu_five_net / $cpu_sox_net"
    row "net of stops: ratio Hushmere / SoX, five rows" "$ratio_net" "<= 0.25: $(verdict "$ratio_net" "<=" 0.25)"
    row "net of stops: nothing playing, Hushmere / bare Qt (%)" "$cpu_idle_net / $cpu_bare_net"
    row "net of stops: Hushmere idle minus bare Qt program (points)" "$idle_over_net" "<= +0.05: $(verdict "$idle_over_net" "<=" 0.05)"
fi
row "resident memory at start (MiB)" "$rss_start"
row "resident memory, the five rows above (MiB)" "$rss_five"
row "resident memory, five rows of brown noise (MiB)" "$rss_brown"
row "resident memory, one row of NEAT Reminder (5 minutes) (MiB)" "$rss_neat_one"
row "resident memory, five rows of NEAT Reminder (5 minutes) (MiB)" "$rss_neat_five" "about one copy more than none"
row "start-up to window shown, mean of $starts (ms)" "$startup_mean" "min $startup_min, max $startup_max"
printf '%s' "$part_lines"
echo "Hushmere's threads, five rows playing:"
echo "$threads_five"
echo "Hushmere's threads, nothing playing:"
echo "$threads_idle"
echo "bare_timer's threads, same interval:"
echo "$threads_bare"
echo "CPU measured over $seconds s; $(nproc) cores; $(uptime | sed 's/.*load/load/')"
