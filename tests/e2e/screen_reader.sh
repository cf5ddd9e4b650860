#!/bin/bash
# What a screen reader hears: the program under a private session bus with
# AT-SPI's accessibility bus switched on, read with pyatspi as Orca would
# (screen_reader_tree.py says what is checked), and a new sound chosen with
# the keyboard announced (screen_reader_change.py). Pressing the logo through
# its accessible action, and then Return while it has the focus, each open
# the home page once; the address goes to a stand-in for xdg-open.
. "$(dirname "$0")/harness.sh"
e2e_begin
[ -n "${HOME_PAGE:-}" ] || e2e_fail "HOME_PAGE does not name the home page address"

# Qt hands web addresses to xdg-open; this one only writes them down.
mkdir -p "$E2E_TMP/bin"
opened="$E2E_TMP/opened"
: >"$opened"
cat >"$E2E_TMP/bin/xdg-open" <<SCRIPT
#!/bin/sh
echo "\$1" >>"$opened"
SCRIPT
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"

e2e_start_x
e2e_start_session_bus
e2e_start_accessibility_bus
e2e_start_pulse
e2e_start_hushmere
main=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"
xdotool windowfocus --sync "$main" || e2e_fail "could not focus the main window"
sleep 0.5

/usr/bin/python3 "$(dirname "$0")/screen_reader_change.py" >&2 ||
    e2e_fail "choosing a sound is not announced (above)"
[ "$(e2e_window_size "$main")" = "590 314" ] || e2e_fail "the main window changed"
e2e_click "$main" 442 270  # the middle of "Help/About "
help=$(e2e_wait_window Help 5) || e2e_fail "the help window did not open"
sleep 0.5

/usr/bin/python3 "$(dirname "$0")/screen_reader_tree.py" "$HOME_PAGE" >"$E2E_TMP/tree.txt" 2>&1
status=$?
cat "$E2E_TMP/tree.txt" >&2
cp "$E2E_TMP/tree.txt" "$E2E_ARTEFACTS/screen-reader-tree.txt"
[ $status = 0 ] || e2e_fail "the accessible tree falls short (above)"

# Wait until the reader's press has reached the stand-in browser.
wait_opened()
{
    local count="$1" i
    for i in $(seq 1 30); do
        [ "$(wc -l <"$opened")" -ge "$count" ] && break
        sleep 0.1
    done
    sleep 0.3  # anything more would come by now
    [ "$(wc -l <"$opened")" = "$count" ] || e2e_fail "home page opened $(wc -l <"$opened") times, not $count: $(cat "$opened")"
}
wait_opened 1
[ "$(head -n 1 "$opened")" = "$HOME_PAGE" ] || e2e_fail "opened $(head -n 1 "$opened"), not $HOME_PAGE"
e2e_screenshot screen-reader-logo-focused

# The logo kept the focus the reader gave it: Return opens the page again.
xdotool key Return
wait_opened 2
e2e_log "what a screen reader hears: ok"
