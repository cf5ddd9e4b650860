#!/bin/bash
# Closing never waits on the session bus: a stand-in portal answers each
# Close of an inhibitor only after 2 s. A row plays (an inhibitor held),
# stops and plays again at once (a Close under way, a new inhibitor held),
# and the close request comes straight after. The program ends with exit
# code 0 within 0.2 s of the request, the recording is silent within 0.2 s
# of it (the sound output closes first), and the portal drops what the
# program held once it has left the bus.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_start_session_bus
e2e_start_portal_stand_in slow-close
e2e_start_program
win=$E2E_WINDOW
sleep 1
e2e_find_origin

e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
e2e_expect_portal_held "4 Playing sounds" "with a row playing"
sleep 0.5
e2e_click "$win" "$E2E_STOP_X" "$(e2e_row_middle 1)"
e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
for i in $(seq 1 30); do
    [ "$(grep -c '^inhibit' "$E2E_PORTAL_LOG")" = 2 ] && break
    sleep 0.1
done
[ "$(grep -c '^inhibit' "$E2E_PORTAL_LOG")" = 2 ] || e2e_fail "the second play asked for no inhibitor: $(cat "$E2E_PORTAL_LOG")"
sleep 0.3

closing=$(e2e_position)
e2e_close_and_time_exit "$win" 5
e2e_log "ended $E2E_EXIT_DELAY s after the close request, exit code $E2E_EXIT_CODE"
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_check "d <= 0.2" d="$E2E_EXIT_DELAY" || e2e_fail "ended $E2E_EXIT_DELAY s after the close request"

e2e_wait_recorded "$(e2e_calc "c + 1" c="$closing")"
before=$(e2e_probe band "$(e2e_calc "c - 0.25" c="$closing")" "$closing" 20 80)
e2e_check "b >= -40" b="$before" || e2e_fail "no brown noise before the close request ($before dB in 20-80 Hz)"
quiet=$(e2e_probe quiet-from "$closing" "$(e2e_calc "c + 1" c="$closing")")
e2e_log "close request at $closing s, brown noise at $before dB before it; silent from $quiet s"
e2e_check "q - c <= 0.2" q="$quiet" c="$closing" || e2e_fail "still sounding $(e2e_calc "q - c" q="$quiet" c="$closing") s after the close request"
e2e_expect_portal_held "" "after the program ended"
e2e_log "portal log:"
sed 's/^/    /' "$E2E_PORTAL_LOG" >&2
e2e_log "closing with a portal that closes late: ended at once, silent at once: ok"
