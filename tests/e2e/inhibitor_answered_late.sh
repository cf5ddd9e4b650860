#!/bin/bash
# A portal that answers each Inhibit half a second late (a stand-in on a
# private session bus), while the program changes its mind in between: a
# row played and stopped at once leaves no inhibitor behind once the late
# answer comes; a row played and the alarm switched on at once end with the
# one inhibitor that names both.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_start_session_bus
e2e_start_portal_stand_in slow-portal
e2e_start_program
win=$E2E_WINDOW
sleep 1
e2e_find_origin
alarm_x=100
alarm_y=$((36 * 7 + 18))

e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
e2e_click "$win" "$E2E_STOP_X" "$(e2e_row_middle 1)"
sleep 1
e2e_expect_portal_held "" "after a play and a stop in quick succession"
grep -q '^inhibit .* 4 Playing sounds$' "$E2E_PORTAL_LOG" || e2e_fail "the play was never asked for: $(cat "$E2E_PORTAL_LOG")"

# The alarm's fields stand at 06:30 from the start.
e2e_click_timed "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
played_at=$E2E_PRESSED_AT
e2e_click "$win" "$alarm_x" "$alarm_y"
sleep 1
e2e_expect_portal_held "4 Playing sounds, alarm set for 06:30" "after a play and the alarm in quick succession"

e2e_click "$win" "$alarm_x" "$alarm_y"
e2e_click_timed "$win" "$E2E_STOP_X" "$(e2e_row_middle 1)"
sleep 1
# The row played through the portal's late answers without a gap.
e2e_expect_no_dropouts_while_playing "$played_at" "$E2E_PRESSED_AT"
e2e_expect_portal_held "" "after the alarm off and a stop in quick succession"
e2e_log "portal log:"
sed 's/^/    /' "$E2E_PORTAL_LOG" >&2

e2e_close_and_expect_exit "$win" 5
e2e_log "late answers leave exactly what is wanted: ok"
