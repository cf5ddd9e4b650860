#!/bin/bash
# A ringing alarm reaches the user outside the window: a desktop
# notification, shown here by dunst, a real notification service, on the
# test's X server and private session bus. Three rings, a minute apart (the
# first set one minute ahead, two when the minute turns in under 15 s), so
# this takes 2 to 3.5 minutes:
#   1. The notification appears as the alarm rings: "Alarm HH:MM", critical,
#      with a "Silence" action. Clicking the notification itself (dunst's
#      default action) brings the main window back and leaves the alarm
#      ringing; "Silence", picked from dunst's menu, silences it as the ALARM
#      button does: the button reads "Enable Alarm" again, the recording
#      falls silent, and the program withdraws the notification.
#   2. "ALARM" pressed in the window: the notification is withdrawn.
#   3. The program closed while the alarm rings: the notification goes with
#      it.
# The button's caption is read over AT-SPI, as a screen reader reads it.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_start_x
e2e_start_session_bus
e2e_start_accessibility_bus
e2e_start_notification_server
e2e_start_sound_server pulseaudio
e2e_start_hushmere
win=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"
E2E_WINDOW=$win
e2e_focus_for_keys
e2e_expect_button "Enable Alarm" "at start"
e2e_notifications_shown | grep -qx 0 || e2e_fail "a notification before the alarm rang"

# "ALARM" is the button under the rows' block, on the left.
ALARM_X=100
ALARM_Y=$((36 * 7 + 18))

# Switches the alarm on for the next minute (or the one after), from the
# keyboard with row 1's list holding the focus, waits until it rings, and
# checks that its notification shows. Sets ALARM (HH:MM) and RUNG_LINE
# (the notifications log's length once it showed).
ring()
{
    e2e_switch_alarm_on_ahead 15
    ALARM=$E2E_ALARM_TEXT
    e2e_expect_button "Disable Alarm" "alarm switched on for $ALARM"
    e2e_sleep_until "$((E2E_ALARM_TURN + 2))"
    e2e_expect_button "ALARM" "at $ALARM"
    e2e_expect_notifications_shown 1 "while the alarm rings"
    RUNG_LINE=$(wc -l <"$E2E_NOTIFICATIONS_LOG")
}

# Waits until the program has withdrawn the notification of the last ring:
# dunst shows none, and it closed it because the program asked it to
# (reason 3 of NotificationClosed, for the id of the program's
# CloseNotification, both since the ring).
expect_withdrawn()
{
    local what="$1" closing i
    e2e_expect_notifications_shown 0 "$what"
    for i in $(seq 1 30); do
        closing=$(awk -v from="$RUNG_LINE" 'NR <= from {next}
                       /member=CloseNotification$/ {getline; id = $2}
                       /member=NotificationClosed$/ {getline; closed = $2; getline; reason = $2}
                       END {if (id != "" && closed == id) print id, reason}' "$E2E_NOTIFICATIONS_LOG")
        [ -n "$closing" ] && break
        sleep 0.1
    done
    [ "${closing#* }" = 3 ] ||
        e2e_fail "$what: the notification was not closed at the program's request (id, reason: '$closing')"
    e2e_log "$what: notification ${closing% *} withdrawn by the program"
}

# Gives row 1's list the focus (a click opens it, Escape closes it again),
# from where the alarm is switched on.
focus_row_one()
{
    e2e_click "$win" "$E2E_LIST_X" "$(e2e_row_middle 1)"
    e2e_wait_list_open
    xdotool key Escape || e2e_fail "could not close the list"
}

# --- 1. The notification, clicked, then "Silence" ------------------------------
ring
notify=$(e2e_last_notify)
e2e_log "the notification asked for:"
sed 's/^/    /' <<<"$notify" >&2
expect_in_notify()
{
    grep -qxF -- "$1" <<<"$notify" || e2e_fail "the notification lacks $2 ('$1')"
}
expect_in_notify 'string "Hushmere"' "the program's name"
expect_in_notify "string \"Alarm $ALARM\"" "the alarm's time in its summary"
expect_in_notify 'string "Press Silence here, or ALARM in the Hushmere window."' "how to silence the alarm"
expect_in_notify 'string "Silence"' "the Silence action"
grep -A1 -xF 'string "urgency"' <<<"$notify" | grep -qx 'variant byte 2' || e2e_fail "the notification is not critical"
grep -A1 -xF 'string "desktop-entry"' <<<"$notify" | grep -qx 'variant string "org.hushmere.Hushmere"' ||
    e2e_fail "the notification does not name the desktop entry"
e2e_screenshot alarm-notification

# The focus goes to the help window; clicking the notification brings the
# main window back, and the alarm rings on.
e2e_open_help "$win"
dunstctl action 0 || e2e_fail "dunstctl action failed"
e2e_wait_focus "$win" ||
    e2e_fail "clicking the notification left the focus on $(xdotool getwindowfocus), not the main window $win"
e2e_expect_button "ALARM" "after the notification was clicked"
e2e_expect_notifications_shown 1 "after the notification was clicked"
e2e_click "$win" "$E2E_HELP_X" "$E2E_HELP_Y"
e2e_wait_window_gone Help 5 || e2e_fail "the help window did not close"

# "Silence" from dunst's menu, which lists the notification's actions.
e2e_choose_notification_action Silence
grep -q "^#Silence (Alarm $ALARM) \[[0-9]*,action\]$" "$E2E_DUNST_DIR/menu" ||
    e2e_fail "dunst's menu did not offer Silence: $(cat "$E2E_DUNST_DIR/menu")"
silenced=$E2E_PRESSED_AT
e2e_expect_button "Enable Alarm" "after Silence"
expect_withdrawn "after Silence"
e2e_screenshot alarm-notification-silenced

# The alarm sounded up to the choice and fell silent after it.
e2e_wait_recorded "$(e2e_calc "s + 2" s="$silenced")"
beeps=$(e2e_probe onsets "$(e2e_calc "s - 1.5" s="$silenced")" "$silenced" 1000 -30 0.05)
[ -n "$beeps" ] || e2e_fail "the alarm was not heard in the 1.5 s before Silence"
quiet=$(e2e_probe quiet-from "$silenced" "$(e2e_calc "s + 2" s="$silenced")")
delay=$(e2e_calc "q - s" q="$quiet" s="$silenced")
e2e_log "Silence chosen at $silenced s; silent $delay s later"
e2e_check "d <= 1" d="$delay" || e2e_fail "silent only $delay s after Silence was chosen"

# --- 2. "ALARM" in the window ---------------------------------------------------
focus_row_one
ring
e2e_click "$win" "$ALARM_X" "$ALARM_Y"
e2e_expect_button "Enable Alarm" "after ALARM"
expect_withdrawn "after ALARM"

# --- 3. The program closed while the alarm rings --------------------------------
focus_row_one
ring
e2e_close_and_expect_exit "$win" 5
expect_withdrawn "after the program closed"
e2e_log "the alarm's notification: shown while ringing, silences it, withdrawn with it: ok"
