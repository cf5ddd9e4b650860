#!/bin/bash
# Five rows played for a minute through the sound server given as the
# argument (pulseaudio or pipewire), while two other processes keep both
# cores busy: not one dropout, also while the fifth row decodes "NEAT
# Reminder (5 minutes)", the longest recording, on the event thread with
# the other four playing. Row 1 plays the 440 Hz sine, rows 2 to 4 brown
# noise, the entry every row starts with. The first play after silence is
# heard within 150 ms of the click, and the stop that leaves nothing playing
# is silent within 150 ms of it. The sine is computed in half a millisecond,
# so that this measures the way to the sound server; a brown noise takes
# 30 ms and more to compute first.
. "$(dirname "$0")/harness.sh"
server="${1:-pulseaudio}"
e2e_begin
e2e_start_program "$server"
win=$E2E_WINDOW
e2e_focus_for_keys
SECONDS_PLAYED=60
SINE_440=4
NEAT_5_MINUTES=22
e2e_choose "$win" 1 "$SINE_440"
e2e_choose "$win" 5 "$NEAT_5_MINUTES"
sleep 0.3

# Clicks row 1's button at X, WHAT it is, and checks that the recording
# comes ABOVE or BELOW a level of DB within 150 ms, found by watching the
# recording grow. When the whole machine stood still meanwhile for at least
# as long as the click took over 150 ms, nothing could have been faster:
# the button at UNDO_X takes the click back and it is measured again, up
# to three times.
click_within_150_ms()
{
    local x="$1" what="$2" direction="$3" db="$4" undo_x="$5" sent attempt stop
    for attempt in 1 2 3; do
        e2e_watch_level "$direction" "$db"
        sent=$(e2e_now)
        e2e_click "$win" "$x" "$(e2e_row_middle 1)" || e2e_fail "could not press $what"
        e2e_watched_delay "$sent"
        e2e_log "$what pressed: the recording came $direction $db dB $E2E_DELAY s later"
        e2e_check "d <= 0.15" d="$E2E_DELAY" && return 0
        stop=$(e2e_longest_stop_since "$sent")
        [ "$attempt" -lt 3 ] && e2e_check "s >= 1000 * (d - 0.15)" s="$stop" d="$E2E_DELAY" || break
        e2e_log "the whole machine stood still for $stop ms meanwhile; measuring again"
        e2e_click "$win" "$undo_x" "$(e2e_row_middle 1)" || e2e_fail "could not take back $what"
        sleep 1
    done
    e2e_fail "$what took $E2E_DELAY s to be heard, not within 0.15 s"
}

# Press to sound, from silence.
click_within_150_ms "$E2E_PLAY_X" play ABOVE -40 "$E2E_STOP_X"
heard=$(e2e_position)

from=$(e2e_calc "h + 0.2" h="$heard")
e2e_busy_cores "$((SECONDS_PLAYED + 2))"
for row in 2 3 4 5; do
    e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle "$row")" || e2e_fail "could not press play in row $row"
    sleep 0.3
done
streams=$(pactl list sink-inputs)
grep -q 'media.role = "music"' <<<"$streams" || e2e_fail "the stream has no media role: $streams"
grep -q 'application.id = "org.hushmere.Hushmere"' <<<"$streams" || e2e_fail "the stream names no desktop entry: $streams"

e2e_log "rows playing from $from s, both cores busy"
sleep "$((SECONDS_PLAYED - 1))"
to=$(e2e_calc "f + $SECONDS_PLAYED" f="$from")
e2e_wait_recorded "$to"
e2e_screenshot "sound-output-steady-$server"
e2e_expect_no_dropouts "$from" "$to"

# Stop to silence: rows 2 to 5 first, then the last one playing. PipeWire
# keeps its graph's own time, which under load may fall behind the wall
# clock's, so the recording's origin is found again first.
e2e_find_origin
for row in 2 3 4 5; do
    e2e_click "$win" "$E2E_STOP_X" "$(e2e_row_middle "$row")" || e2e_fail "could not press stop in row $row"
    sleep 0.2
done
# Row 1 plays on until its stop, so the stretch up to now is checked
# before it: the place of a stop in the recording is known only to within
# the sink clock's drift (0.3 s once, when PipeWire's graph lost the time
# of a 328 ms stop of the machine a second before).
stopped=$(e2e_position)
e2e_wait_recorded "$stopped"
e2e_expect_no_dropouts "$to" "$stopped"
click_within_150_ms "$E2E_STOP_X" "the last stop" BELOW -60 "$E2E_PLAY_X"

e2e_close_and_expect_exit "$win" 5
e2e_log "$server: a minute of five rows without a dropout, play and stop within 150 ms: ok"
