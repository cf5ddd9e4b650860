#!/bin/bash
# Where no desktop portal answers, the inhibitor is taken from the older
# org.freedesktop.PowerManagement.Inhibit service (played by a stand-in on
# a private session bus): held while a row plays, with the row's reason,
# and given back when it stops.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_start_session_bus
e2e_start_portal_stand_in power-management
e2e_start_program
win=$E2E_WINDOW
sleep 1
e2e_find_origin
e2e_expect_portal_held "" "at start"

# Each row plays half a second at least, a stretch to check for dropouts.
e2e_click_timed "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
played_at=$E2E_PRESSED_AT
e2e_expect_portal_held "- Playing sounds" "with a row playing"
sleep 0.5
e2e_click_timed "$win" "$E2E_STOP_X" "$(e2e_row_middle 1)"
e2e_expect_portal_held "" "with nothing playing"
e2e_wait_recorded "$E2E_PRESSED_AT"
e2e_expect_no_dropouts_while_playing "$played_at" "$E2E_PRESSED_AT"
# The stop lands in the recording up to a sink block from its key's place:
# the next play comes well after it, so that its sound starts after the
# silence.
sleep 0.3
e2e_click_timed "$win" "$E2E_PLAY_X" "$(e2e_row_middle 2)"
played_at=$E2E_PRESSED_AT
e2e_expect_portal_held "- Playing sounds" "with a row playing again"
sleep 0.5
e2e_log "power management log:"
sed 's/^/    /' "$E2E_PORTAL_LOG" >&2

# Ending the program gives the inhibitor back.
closing=$(e2e_position)
e2e_close_and_expect_exit "$win" 5
e2e_wait_recorded "$closing"
e2e_expect_no_dropouts_while_playing "$played_at" "$closing"
e2e_expect_portal_held "" "after the program ended"
e2e_log "the older power management service serves where no portal answers: ok"
