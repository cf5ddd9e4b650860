#!/bin/bash
# What Orca itself says while a user works the window from the keyboard,
# read from the file its speech goes to (e2e_start_orca): each change the
# user makes is spoken, not only the key. Row 1's sound chosen with the list
# closed; Play and Stop; what the rate's number means; the alarm switched on
# and off, and its ringing, told while the focus stays on its button; and
# the help text read down one wrapped row at a time, each Down a different
# row.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_start_x
e2e_start_session_bus
e2e_start_accessibility_bus
e2e_start_pulse
e2e_start_orca

mark=$(e2e_spoken_mark)
e2e_start_hushmere
main=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"
xdotool windowfocus --sync "$main" || e2e_fail "could not focus the main window"
# Orca has the window once it reads the focused control.
e2e_expect_spoken "$mark" "Sound, row 1 combo box" 30

# Types KEYS and fails unless Orca says TEXT within 10 s.
expect_after()
{
    local text="$1" mark
    shift
    mark=$(e2e_spoken_mark)
    xdotool key "$@" || e2e_fail "could not type $*"
    e2e_expect_spoken "$mark" "$text" 10
    e2e_log "$* -> '$(e2e_spoken_since "$mark")'"
}

expect_after "Generate Brown Noise (Bassy)" Down
said=$(e2e_spoken_after_keys Up) || exit 1
[[ "$said" == "Generate Brown Noise"* && "$said" != *Bassy* ]] || e2e_fail "Up said '$said'"
expect_after "Play, row 1 push button" Tab
expect_after "Playing" space
expect_after "Stop, row 1 push button" Tab
expect_after "Stopped" space
expect_after "Rate, row 1 slider 441. Hundreds of samples a second; 441 is the sound's own speed" Tab

# Back past row 1's list, the minute and hour fields and the alarm button to
# "Help/About ", which opens the help text with the focus in it.
expect_after "Help/About" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
expect_after "Help, terms and licences read only text" space
e2e_screenshot screen-reader-speech-help

# Down reads the next wrapped row, never a paragraph again. Orca says
# "blank" for the empty row between paragraphs.
rows=()
for i in $(seq 1 8); do
    said=$(e2e_spoken_after_keys Down) || exit 1
    e2e_log "Down -> '$said'"
    [ "$said" = blank ] && continue
    for row in "${rows[@]}"; do
        [ "$said" != "$row" ] || e2e_fail "Down read '$said' again"
    done
    rows+=("$said")
done
[ ${#rows[@]} -ge 5 ] || e2e_fail "eight Downs read only ${#rows[@]} rows: ${rows[*]}"

# The help window closed, the focus goes back to "Help/About "; the alarm
# button comes next.
xdotool key Escape
e2e_wait_window_gone Help 5 || e2e_fail "the help window did not close"
mark=$(e2e_spoken_mark)
xdotool windowfocus --sync "$main" || e2e_fail "could not focus the main window"
e2e_expect_spoken "$mark" "Help/About" 10
expect_after "Enable Alarm push button" Tab

# On at the fields' first time and off again; then on for the coming
# minute, back on the alarm button, where the focus stays: the alarm must be
# heard ringing without a key.
expect_after "Alarm on, 06:30" space
expect_after "Alarm off" space
mark=$(e2e_spoken_mark)
e2e_switch_alarm_on_ahead 15 Tab
e2e_expect_spoken "$mark" "Alarm on, $E2E_ALARM_TEXT" 10
mark=$(e2e_spoken_mark)
e2e_sleep_until "$E2E_ALARM_TURN"
e2e_expect_spoken "$mark" "The alarm set for $E2E_ALARM_TEXT is ringing. Press the ALARM button to silence it." 10
e2e_log "ringing -> '$(e2e_spoken_since "$mark")'"
expect_after "Alarm off" space

cp "$E2E_SPOKEN" "$E2E_ARTEFACTS/screen-reader-speech.txt"
e2e_close_and_expect_exit "$main" 5
e2e_log "what Orca says: ok"
