#!/bin/bash
# A desktop portal that refuses every inhibitor (a stand-in whose Request
# answers with Response code 2), beside the older PowerManagement service,
# on a private session bus. MODE, the first argument: refusing-early sends
# the refusal before the Inhibit call's own answer, refusing-late 0.3 s
# after it. Either way the refused request counts as not held and the older
# service holds the inhibitor while a row plays; a new reason goes to the
# older service straight away, as the portal refused once already; it is
# given back when nothing needs it and when the program ends.
. "$(dirname "$0")/harness.sh"
mode="${1:-refusing-early}"
e2e_begin
e2e_start_session_bus
e2e_start_portal_stand_in "$mode"
e2e_start_program
win=$E2E_WINDOW
sleep 1
e2e_expect_portal_held "" "at start"
alarm_x=100
alarm_y=$((36 * 7 + 18))

e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
e2e_expect_portal_held "- Playing sounds" "with a row playing and the portal refusing"
grep -q '^refused ' "$E2E_PORTAL_LOG" || e2e_fail "the portal was never asked: $(cat "$E2E_PORTAL_LOG")"

# The alarm's fields stand at 06:30 from the start.
e2e_click "$win" "$alarm_x" "$alarm_y"
e2e_expect_portal_held "- Playing sounds, alarm set for 06:30" "with the alarm on too"
e2e_click "$win" "$alarm_x" "$alarm_y"
e2e_click "$win" "$E2E_STOP_X" "$(e2e_row_middle 1)"
e2e_expect_portal_held "" "with nothing playing and the alarm off"
asked=$(grep -c '^inhibit /' "$E2E_PORTAL_LOG")
[ "$asked" = 1 ] || e2e_fail "the portal was asked $asked times: $(cat "$E2E_PORTAL_LOG")"

e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
e2e_expect_portal_held "- Playing sounds" "with a row playing again"
e2e_log "portal and power management log:"
sed 's/^/    /' "$E2E_PORTAL_LOG" >&2

e2e_close_and_expect_exit "$win" 5
e2e_expect_portal_held "" "after the program ended"
e2e_log "a refusing portal leaves the inhibitor to the older service: ok"
