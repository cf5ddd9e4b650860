#!/bin/bash
# Five rows played for a minute through the sound server given as the
# argument (pulseaudio or pipewire), while two other processes keep both
# cores busy: not one dropout, also while the fifth row decodes "NEAT
# Reminder (5 minutes)", the longest recording, on the event thread with
# the other four playing. Row 1 plays the 440 Hz sine, row 2 the 432 Hz
# one, rows 3 and 4 brown noise, the entry every row starts with. Every
# change is heard within 150 ms of the click or key: the first play after
# silence; with row 1 playing, its volume taken to its least, a play and a stop in
# row 2 (the stream plays on meanwhile, so these are made again in what the
# server holds ahead); and the stop that leaves nothing playing. The sines
# are computed in half a millisecond, so that this measures the way to the
# sound server; a brown noise takes 30 ms and more to compute first.
. "$(dirname "$0")/harness.sh"
server="${1:-pulseaudio}"
e2e_begin
e2e_start_program "$server"
win=$E2E_WINDOW
e2e_focus_for_keys
SECONDS_PLAYED=60
SINE_440=4
SINE_432=5
NEAT_5_MINUTES=22
e2e_choose "$win" 1 "$SINE_440"
e2e_choose "$win" 2 "$SINE_432"
e2e_choose "$win" 5 "$NEAT_5_MINUTES"
sleep 0.3

# Does WHAT by the command DO and checks that the recording comes ABOVE or
# BELOW a level of DB within 150 ms, found by watching the recording grow.
# When the whole machine stood still meanwhile for at least as long as the
# change took over 150 ms, nothing could have been faster: the command UNDO
# takes it back and it is measured again, up to three times. Sets
# CHANGED_AT to the wall-clock moment of the change that counted.
within_150_ms()
{
    local what="$1" direction="$2" db="$3" do="$4" undo="$5" sent attempt stop
    for attempt in 1 2 3; do
        e2e_watch_level "$direction" "$db"
        sent=$(e2e_now)
        $do || e2e_fail "could not do $what"
        e2e_watched_delay "$sent"
        e2e_log "$what: the recording came $direction $db dB $E2E_DELAY s later"
        CHANGED_AT=$sent
        e2e_check "d <= 0.15" d="$E2E_DELAY" && return 0
        stop=$(e2e_longest_stop_since "$sent")
        [ "$attempt" -lt 3 ] && e2e_check "s >= 1000 * (d - 0.15)" s="$stop" d="$E2E_DELAY" || break
        e2e_log "the whole machine stood still for $stop ms meanwhile; measuring again"
        $undo || e2e_fail "could not take back $what"
        sleep 1
    done
    e2e_fail "$what took $E2E_DELAY s to be heard, not within 0.15 s"
}

# Clicks play or stop in a row, as commands for within_150_ms.
play_in_row() { e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle "$1")"; }
stop_in_row() { e2e_click "$win" "$E2E_STOP_X" "$(e2e_row_middle "$1")"; }

# Press to sound, from silence.
within_150_ms "play in row 1" ABOVE -40 "play_in_row 1" "stop_in_row 1"

# Changes while a row plays. The click left the keyboard on row 1's play
# button, from which Tab reaches stop, rate and volume; Home takes the
# volume to its least, 40 dB down, and End back to 100. The sines at full
# volume come to about -4 dB.
xdotool key Tab Tab Tab || e2e_fail "could not reach row 1's volume"
within_150_ms "row 1's volume to its least" BELOW -30 "xdotool key Home" "xdotool key End"
within_150_ms "play in row 2 beside it" ABOVE -20 "play_in_row 2" "stop_in_row 2"
played=$(e2e_position "$CHANGED_AT")
within_150_ms "stop in row 2 beside it" BELOW -30 "stop_in_row 2" "play_in_row 2"
# Row 2 faded in and out rather than starting or ending on a step: from its
# play to after its stop the sound bends no more than its sine does (by
# -51 dB at full volume, row 1 being 40 dB down). A sine cut off mid-wave
# bends by up to its own level, about -1 dB.
stopped=$(e2e_position "$CHANGED_AT")
e2e_wait_recorded "$(e2e_calc "s + 0.4" s="$stopped")"
bend=$(e2e_probe bend "$(e2e_calc "p - 0.05" p="$played")" "$(e2e_calc "s + 0.4" s="$stopped")")
e2e_log "row 2's play and stop: the sound bends by $bend dB at most"
e2e_check "b <= -45" b="$bend" || e2e_fail "row 2's play or stop clicked: a bend of $bend dB"
stop_in_row 1 || e2e_fail "could not press stop in row 1"
xdotool key Tab Tab End || e2e_fail "could not take row 1's volume back to 100"
sleep 0.3
within_150_ms "play in row 1 again" ABOVE -40 "play_in_row 1" "stop_in_row 1"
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
within_150_ms "the last stop" BELOW -60 "stop_in_row 1" "play_in_row 1"

e2e_close_and_expect_exit "$win" 5
e2e_log "$server: a minute of five rows without a dropout, every change within 150 ms: ok"
