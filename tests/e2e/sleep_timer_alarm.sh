#!/bin/bash
# The alarm rings during a sleep timer's fade, on the test build whose
# minute lasts 1 s: "15 minutes" are 15 s, the fade the last 5 s, and the
# timer is chosen so that the alarm starts ringing two seconds into the
# fade. Row 1 plays the 46 Hz sine at its least volume, so that the mix
# never reaches the limiter. Its tone fades under the alarm's 2 kHz beeps,
# which sound at the same level while the row fades as after the timer has
# ended; after the end the row is stopped and the alarm rings on, its button
# still "ALARM", until that button silences it. The alarm is set one
# minute ahead (two when the minute turns in under 25 s), so this takes 40
# to 100 s.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_fast_sleep_timer 1000
e2e_start_x
e2e_start_session_bus
e2e_start_accessibility_bus
e2e_start_pulse
e2e_start_hushmere
E2E_WINDOW=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"
win=$E2E_WINDOW
e2e_focus_for_keys

e2e_switch_alarm_on_ahead 25
turn=$E2E_ALARM_TURN
SINE_46=6
e2e_choose "$win" 1 "$SINE_46"
e2e_click_timed "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
# From the play button: stop, rate, volume; Home takes it to its least.
xdotool key Tab Tab Tab Home || e2e_fail "could not set row 1's volume"

# The alarm rings on the clock's tick that shows the minute's first second;
# the timer's fade starts 10 s after the choice.
e2e_sleep_until "$((turn - 11))"
e2e_choose_sleep_entry 1
chosen=$E2E_PRESSED_AT
fade=$(e2e_calc "c + 10" c="$chosen")
end=$(e2e_calc "c + 15" c="$chosen")
turn_at=$(e2e_position "$turn")
e2e_log "15 minutes chosen at $chosen s: the fade from $fade s, the end at $end s; the alarm's minute turns at $turn_at s"
e2e_sleep_until "$(e2e_calc "o + e + 3.5" o="$E2E_ORIGIN" e="$end")"
e2e_wait_recorded "$(e2e_calc "e + 3.5" e="$end")"

rang=$(e2e_probe onsets "$(e2e_calc "t - 1" t="$turn_at")" "$end" 1000 -30 0.05 | head -n 1)
[ -n "$rang" ] || e2e_fail "the alarm did not ring before the timer's end"
e2e_check "r > f + 0.5 && r < e - 2" r="$rang" f="$fade" e="$end" || e2e_fail "the alarm rang at $rang s, not well inside the fade ($fade to $end s)"

# Whole seconds of the alarm's pattern of beeps: the last two of the fade,
# and two after the end.
during=$(e2e_probe band "$(e2e_calc "e - 2.2" e="$end")" "$(e2e_calc "e - 0.2" e="$end")" 1000 4000)
after=$(e2e_probe band "$(e2e_calc "e + 1" e="$end")" "$(e2e_calc "e + 3" e="$end")" 1000 4000)
# The row's tone in pieces of a Hann window, which a beep's start, a step
# a filter rings at, cannot reach.
row_tone() { e2e_probe tone "$1" "$2" 46 | awk '{print $1}'; }
row_before=$(row_tone "$(e2e_calc "f - 2" f="$fade")" "$fade")
row_during=$(row_tone "$(e2e_calc "e - 2.2" e="$end")" "$(e2e_calc "e - 0.2" e="$end")")
row_after=$(row_tone "$(e2e_calc "e + 1" e="$end")" "$(e2e_calc "e + 3" e="$end")")
e2e_log "the beeps, 1 to 4 kHz: $during dB in the fade, $after dB after the end; the row's 46 Hz: $row_before, $row_during, $row_after dB"
e2e_check "d - a <= 0.3 && a - d <= 0.3" d="$during" a="$after" || e2e_fail "the beeps were at $during dB in the fade and $after dB after it"
e2e_check "a >= -30" a="$after" || e2e_fail "the alarm rang at $after dB only"
e2e_check "b - d >= 15" b="$row_before" d="$row_during" || e2e_fail "the row did not fade under the alarm: $row_before dB, then $row_during dB"
e2e_check "a < -90" a="$row_after" || e2e_fail "the row plays on after the end at $row_after dB"
beeps=$(e2e_probe onsets "$(e2e_calc "e + 1" e="$end")" "$(e2e_calc "e + 3" e="$end")" 1000 -30 0.05 | wc -l)
[ "$beeps" -ge 7 ] || e2e_fail "only $beeps beeps in the two seconds after the end"
e2e_expect_button ALARM "after the timer's end"

e2e_click "$win" 100 $((36 * 7 + 18))
e2e_expect_button "Enable Alarm" "after ALARM was pressed"
e2e_close_and_expect_exit "$win" 5
e2e_log "the alarm rang through the fade at full level and on after the timer's end: ok"
