#!/bin/bash
# The natural sounds from the keyboard, heard and read out. Row 1's list,
# read over AT-SPI as a screen reader does, offers "Generate Rain",
# "Generate Thunderstorm", "Generate Fountain", "Generate Wind" and
# "Generate Fireplace" after the other sounds and announces each by its name
# as the keys choose it (natural_sounds_reader.py); the window is unchanged.
# Then each row takes one of them from its list with the keyboard: each,
# played alone from silence, is heard within 150 ms of its play key (it is
# computed on the press) and plays on without a dropout; then all five play
# together, without a dropout, until the window is closed.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_start_x
e2e_start_session_bus
e2e_start_accessibility_bus
e2e_start_sound_server pulseaudio
e2e_start_hushmere
E2E_WINDOW=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"
win=$E2E_WINDOW
e2e_focus_for_keys

/usr/bin/python3 "$(dirname "$0")/natural_sounds_reader.py" >&2 ||
    e2e_fail "the list does not offer or announce the natural sounds (above)"
[ "$(e2e_window_size "$win")" = "590 314" ] || e2e_fail "the main window changed"

# Each row's sound, and how far up from the list's last entry it stands.
NAMES=("" "Generate Rain" "Generate Thunderstorm" "Generate Fountain" "Generate Wind" "Generate Fireplace")
UP_FROM_END=("" 4 3 2 1 0)

# Row 1's list has the focus and "Generate Rain" chosen; from a row's list
# Tab reaches play and stop, and three more Tabs from stop the next row's
# list.
xdotool windowfocus --sync "$win" || e2e_fail "could not focus the window"
for row in 1 2 3 4 5; do
    if [ "$row" -gt 1 ]; then
        e2e_open_list
        xdotool key End || e2e_fail "could not go to the list's end"
        e2e_repeat_key Up "${UP_FROM_END[row]}"
        xdotool key Return || e2e_fail "could not choose in row $row's list"
    fi
    sleep 0.3
    xdotool key Tab   # to the play button
    e2e_expect_change_within "${NAMES[row]} played alone in row $row" ABOVE -40 0.15 \
        "xdotool key Return" "xdotool key Tab space shift+Tab"
    heard=$(e2e_position "$E2E_CHANGED_AT")
    e2e_wait_recorded "$(e2e_calc "h + 1.5" h="$heard")"
    from=$(e2e_heard_from "$heard" "$(e2e_calc "h + 1.5" h="$heard")") || exit 1
    e2e_expect_no_dropouts "$from" "$(e2e_calc "h + 1.5" h="$heard")"
    level=$(e2e_probe band "$from" "$(e2e_calc "h + 1.5" h="$heard")" 0 0)
    e2e_log "${NAMES[row]} in row $row: $level dB"
    e2e_check "l >= -45" l="$level" || e2e_fail "${NAMES[row]} in row $row is hardly heard: $level dB"
    xdotool key Tab space || e2e_fail "could not stop row $row"
    sleep 0.5
    xdotool key Tab Tab Tab   # to the next row's list
done
e2e_screenshot natural-sounds-chosen

# All five together, started by their play buttons one after another.
declare -a played
for row in 1 2 3 4 5; do
    e2e_click_timed "$win" "$E2E_PLAY_X" "$(e2e_row_middle "$row")"
    played[row]=$E2E_PRESSED_AT
    sleep 0.4
done
to=$(e2e_calc "p + 6" p="${played[5]}")
e2e_wait_recorded "$to"
heard=$(e2e_heard_from "${played[1]}" "$to") || exit 1
e2e_expect_no_dropouts "$heard" "$to"
together=$(e2e_probe band "$(e2e_calc "p + 1" p="${played[5]}")" "$to" 0 0)
e2e_log "all five natural sounds together: $together dB"
e2e_check "t >= -40" t="$together" || e2e_fail "the five together come to only $together dB"
e2e_screenshot natural-sounds-playing
closing=$(e2e_position)
e2e_close_and_expect_exit "$win" 5
e2e_wait_recorded "$closing"
e2e_expect_no_dropouts "$to" "$(e2e_calc "c - 0.05" c="$closing")"
e2e_log "the natural sounds, chosen from the keyboard, read out and played: ok"
