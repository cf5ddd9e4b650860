#!/bin/bash
# Under a real window manager (openbox): both windows are centred frame and
# all, left = (screen width - outer width) / 2 and top likewise, halves
# rounded down, with the frame read from _NET_FRAME_EXTENTS; the main window
# may be minimised but neither maximised nor resized; the help window asks
# for a close box only; and each close box, clicked on the manager's frame,
# closes its window, the main one ending the program with code 0.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_start_x
e2e_start_window_manager
e2e_start_pulse
e2e_start_hushmere
main=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"

read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')

# Sets FRAME_X FRAME_Y FRAME_W FRAME_H of a window from its client area and
# its frame extents.
read_frame()
{
    local id="$1" left right top bottom x y w h
    read -r left right top bottom < <(e2e_frame_extents "$id") || e2e_fail "no frame extents on $id"
    read -r x y < <(e2e_window_position "$id")
    read -r w h < <(e2e_window_size "$id")
    FRAME_X=$((x - left)) FRAME_Y=$((y - top))
    FRAME_W=$((w + left + right)) FRAME_H=$((h + top + bottom))
    FRAME_TEXT="client $x,$y ${w}x$h, extents $left $right $top $bottom"
}

# Waits up to 3 s for the window's frame to sit where the rule puts it.
expect_centred()
{
    local id="$1" name="$2" i want
    for i in $(seq 1 30); do
        read_frame "$id"
        want="$(((screen_w - FRAME_W) / 2)) $(((screen_h - FRAME_H) / 2))"
        [ "$FRAME_X $FRAME_Y" = "$want" ] && break
        sleep 0.1
    done
    e2e_log "$name: frame at $FRAME_X $FRAME_Y, outer $FRAME_W x $FRAME_H ($FRAME_TEXT), screen $screen_w x $screen_h"
    [ "$FRAME_X $FRAME_Y" = "$want" ] || e2e_fail "$name's frame at $FRAME_X $FRAME_Y, not centred at $want"
}

allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }

# The functions and decorations a window asks for (_MOTIF_WM_HINTS), as
# "FUNCTIONS DECORATIONS" in decimal.
motif_hints()
{
    local flags functions decorations
    read -r flags functions decorations _ < <(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ',')
    echo "$((functions)) $((decorations))"
}
MWM_MINIMIZE_FUNCTION=8 MWM_MAXIMIZE_FUNCTION=16 MWM_CLOSE_FUNCTION=32
MWM_MINIMIZE_BOX=32 MWM_MAXIMIZE_BOX=64

# Clicks the close box at the right end of the window manager's title bar.
click_close_box()
{
    read_frame "$1"
    xdotool mousemove $((FRAME_X + FRAME_W - 11)) $((FRAME_Y + 10)) click 1
}

expect_centred "$main" "main window"
sleep 0.5
e2e_screenshot window-manager-main
actions=$(allowed_actions "$main")
e2e_log "main window: $actions"
echo "$actions" | grep -q _NET_WM_ACTION_MINIMIZE || e2e_fail "the main window cannot be minimised"
echo "$actions" | grep -q _NET_WM_ACTION_MAXIMIZE && e2e_fail "the main window can be maximised"
echo "$actions" | grep -q _NET_WM_ACTION_RESIZE && e2e_fail "the main window can be resized"

e2e_click "$main" 442 270  # the middle of "Help/About "
help=$(e2e_wait_window Help 5) || e2e_fail "the help window did not open"
expect_centred "$help" "help window"
sleep 0.5
e2e_screenshot window-manager-help-open
actions=$(allowed_actions "$help")
e2e_log "help window: $actions"
echo "$actions" | grep -q _NET_WM_ACTION_MAXIMIZE && e2e_fail "the help window can be maximised"
echo "$actions" | grep -q _NET_WM_ACTION_RESIZE && e2e_fail "the help window can be resized"
read -r functions decorations < <(motif_hints "$help")
e2e_log "help window asks for functions $functions, decorations $decorations"
((functions & MWM_CLOSE_FUNCTION)) || e2e_fail "the help window does not ask for a close box"
((functions & (MWM_MINIMIZE_FUNCTION | MWM_MAXIMIZE_FUNCTION))) &&
    e2e_fail "the help window asks to be minimised or maximised"
((decorations & (MWM_MINIMIZE_BOX | MWM_MAXIMIZE_BOX))) &&
    e2e_fail "the help window asks for a minimise or maximise box"

click_close_box "$help"
for i in $(seq 1 20); do
    e2e_wait_window Help 0 >/dev/null || break
    sleep 0.1
done
e2e_wait_window Help 0 >/dev/null && e2e_fail "the help window's close box did not close it"
e2e_wait_window Hushmere 0 >/dev/null || e2e_fail "the main window went with the help window"

click_close_box "$main"
e2e_wait_exit 3 || e2e_fail "still running 3 s after a click on the main window's close box"
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "frames under a window manager: ok"
