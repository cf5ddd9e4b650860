#!/bin/bash
# Keeping the machine awake, and a ringing alarm that finds the user, on a
# private session bus where a stand-in for the desktop portal records the
# inhibitors: one inhibitor, with the suspend flag (4) and never the idle
# flag (8), exactly while a row plays or the alarm is on, its reason
# following what holds; none when neither holds. While the alarm rings the
# main window carries the urgency mark, and it is gone once "ALARM" is
# pressed. The alarm is set one minute ahead (two when the minute turns in
# under 15 s), so this takes 20 to 80 s.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_need xprop
e2e_start_session_bus
e2e_start_portal_stand_in
e2e_start_program
win=$E2E_WINDOW
xdotool windowfocus --sync "$win" || e2e_fail "could not focus the window"
sleep 1
e2e_find_origin
e2e_expect_portal_held "" "at start"

e2e_switch_alarm_on_ahead 15
turn=$E2E_ALARM_TURN   # the moment the alarm's minute begins
alarm=$E2E_ALARM_TEXT
e2e_expect_portal_held "4 Alarm set for $alarm" "with the alarm on"
e2e_window_urgent "$win" && e2e_fail "the window asks for attention before the alarm rings"

e2e_click_timed "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
played_at=$E2E_PRESSED_AT
e2e_expect_portal_held "4 Playing sounds, alarm set for $alarm" "with a row playing and the alarm on"

e2e_sleep_until "$((turn + 2))"
e2e_expect_portal_held "4 Playing sounds, alarm ringing" "while the alarm rings"
e2e_window_urgent "$win" || e2e_fail "no urgency mark while the alarm rings: $(xprop -id "$win" WM_HINTS _NET_WM_STATE)"
e2e_log "while ringing: $(xprop -id "$win" WM_HINTS | tr '\t\n' '  ')"
e2e_screenshot stay-awake-ringing

# "ALARM" is the button under the rows' block, on the left.
e2e_click "$win" 100 $((36 * 7 + 18))
e2e_expect_portal_held "4 Playing sounds" "with the alarm silenced and a row playing"
for i in $(seq 1 30); do
    e2e_window_urgent "$win" || break
    sleep 0.1
done
e2e_window_urgent "$win" && e2e_fail "the urgency mark stays after ALARM: $(xprop -id "$win" WM_HINTS _NET_WM_STATE)"
e2e_log "after ALARM: $(xprop -id "$win" WM_HINTS | tr '\t\n' '  ')"

e2e_click_timed "$win" "$E2E_STOP_X" "$(e2e_row_middle 1)"
e2e_expect_portal_held "" "with nothing playing and the alarm off"
# The row played on under the alarm and after it, without a gap.
e2e_wait_recorded "$E2E_PRESSED_AT"
e2e_expect_no_dropouts_while_playing "$played_at" "$E2E_PRESSED_AT"

# Every inhibitor asked for suspend alone, and each was closed.
flags=$(awk '$1 == "inhibit" {print $3}' "$E2E_PORTAL_LOG" | sort -u)
[ "$flags" = 4 ] || e2e_fail "inhibitors asked with flags '$flags', not only 4: $(cat "$E2E_PORTAL_LOG")"
e2e_log "portal log:"
sed 's/^/    /' "$E2E_PORTAL_LOG" >&2

e2e_close_and_expect_exit "$win" 5
e2e_log "an inhibitor exactly while needed, and the urgency mark while ringing: ok"
