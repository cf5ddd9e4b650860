#!/bin/bash
# The sleep timer's menu under openbox, read over AT-SPI as a screen reader
# reads it, and the suspend inhibitor's reason, seen by a stand-in for the
# desktop portal. A right click on the window's background, the Menu key
# and a right click on a sound list each open the window menu ("Hushmere
# menu") and, with the arrow keys, its "Sleep timer" submenu, every entry
# named and reached with the keys; "Off" is checked while no timer runs.
# "30 minutes", chosen from the keyboard after Shift+F10, is checked the
# next time, followed by "15 minutes more" and "Sounds stop at HH:MM" (the
# minute 30 minutes after the choice, a line that cannot be chosen but
# that the arrow keys reach). With a row playing the inhibitor says
# "Playing sounds until HH:MM", follows "15 minutes more", and loses the
# end again with "Off". The window keeps its size throughout.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_start_x
e2e_start_window_manager
e2e_start_session_bus
e2e_start_accessibility_bus
e2e_start_portal_stand_in
e2e_start_pulse
e2e_start_hushmere
E2E_WINDOW=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"
e2e_focus_for_keys

e2e_click "$E2E_WINDOW" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
e2e_expect_portal_held "4 Playing sounds" "with a row playing"

TIMES="15 minutes|30 minutes|45 minutes|1 hour|1 hour 30 minutes|2 hours"

# The submenu's entries as the reader prints them: CHOSEN is the checked
# one ("Off" or a time), END the minute the sounds stop in, none while off.
expected_entries()
{
    local chosen="$1" end="${2:-}" entry times
    IFS='|' read -r -a times <<<"$TIMES"
    for entry in Off "${times[@]}"; do
        [ "$entry" = "$chosen" ] && echo "entry Sleep timer|menu item|$entry|checked,enabled" ||
            echo "entry Sleep timer|menu item|$entry|enabled"
    done
    if [ -n "$end" ]; then
        echo "entry Sleep timer|separator||"
        echo "entry Sleep timer|menu item|15 minutes more|enabled"
        echo "entry Sleep timer|menu item|Sounds stop at $end|"
    fi
}

# Reads the submenu, opened as given, and checks what a screen reader
# finds: both menus named, the entries, and the last one reached by Up from
# the first.
expect_sleep_menu()
{
    local what="$1" chosen="$2" end="$3" last="$4"
    shift 4
    e2e_read_sleep_menu "$@"
    e2e_log "$what: $(tr '\n' ';' <<<"$E2E_SLEEP_MENU")"
    grep -qx "shown Hushmere menu" <<<"$E2E_SLEEP_MENU" || e2e_fail "$what: no menu named 'Hushmere menu' showed"
    [ "$(grep '^menu ' <<<"$E2E_SLEEP_MENU")" = "menu Hushmere menu
menu Sleep timer" ] || e2e_fail "$what: the keys went through menus: $(grep '^menu ' <<<"$E2E_SLEEP_MENU" | tr '\n' ';')"
    [ "$(grep '^entry ' <<<"$E2E_SLEEP_MENU")" = "$(expected_entries "$chosen" "$end")" ] ||
        e2e_fail "$what: the submenu reads otherwise than expected (above)"
    grep -qx "reached $last" <<<"$E2E_SLEEP_MENU" || e2e_fail "$what: Up from the first entry did not reach '$last'"
}

# The window's background, right of the clock under the column labels.
expect_sleep_menu "right click on the background" Off "" "2 hours" click 510 234
xdotool key Escape Escape
sleep 0.3

# "30 minutes": two below "Off". The end is the minute 30 minutes after the
# key; one a second later too, should the minute turn in between.
e2e_choose_sleep_entry 2
sent=$(e2e_calc "o + p" o="$E2E_ORIGIN" p="$E2E_PRESSED_AT")
ends="$(date -d "@$(e2e_calc "s + 1800" s="$sent")" +%H:%M) $(date -d "@$(e2e_calc "s + 1801" s="$sent")" +%H:%M)"
sleep 0.3
e2e_read_sleep_menu key Menu
end=$(sed -n 's/^entry Sleep timer|menu item|Sounds stop at \(.*\)|$/\1/p' <<<"$E2E_SLEEP_MENU")
grep -qw -- "$end" <<<"$ends" || e2e_fail "the menu says the sounds stop at '$end', not at one of $ends"
xdotool key Escape Escape
sleep 0.3
expect_sleep_menu "the Menu key with 30 minutes chosen" "30 minutes" "$end" "Sounds stop at $end" key Menu
e2e_expect_portal_held "4 Playing sounds until $end" "with 30 minutes chosen"

# "15 minutes more", seven below "Off" past the separator, still open.
e2e_repeat_key Down 7
xdotool key Return
later=$(date -u -d "1970-01-01 $end +0000 + 15 minutes" +%H:%M)
e2e_expect_portal_held "4 Playing sounds until $later" "after 15 minutes more"

# A right click on row 2's sound list opens the menu, not the list; "Off"
# is taken there.
expect_sleep_menu "right click on a sound list" "30 minutes" "$later" "Sounds stop at $later" click "$E2E_LIST_X" "$(e2e_row_middle 2)"
xdotool key Return
e2e_expect_portal_held "4 Playing sounds" "after Off"
# Nothing is left showing: neither the menu nor the list.
e2e_list_is_open && e2e_fail "a popup still shows after Off: the right click opened the sound list"
expect_sleep_menu "after Off" Off "" "2 hours" key shift+F10
xdotool key Escape Escape

[ "$(e2e_window_size "$E2E_WINDOW")" = "590 314" ] || e2e_fail "the main window changed: $(e2e_window_size "$E2E_WINDOW")"
e2e_click "$E2E_WINDOW" "$E2E_STOP_X" "$(e2e_row_middle 1)"
e2e_expect_portal_held "" "with nothing playing"
e2e_close_and_expect_exit "$E2E_WINDOW" 5
e2e_log "the sleep timer's menu, read as a screen reader reads it, and the inhibitor's reason: ok"
