#!/bin/bash
# The desktop's media controls, driven by playerctl on a private session
# bus: the player's status and metadata, and each change of status sent to
# a follower; pause silences the rows; play
# brings the same rows back; play-pause toggles; stop stops and forgets, so
# that play then does nothing; the window's own play and stop buttons show
# in the status; Raise brings the focus back to the main window; Quit ends
# the program with exit code 0.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_need playerctl dbus-send
e2e_start_session_bus
e2e_start_program
win=$E2E_WINDOW
e2e_focus_for_keys

[ "$(playerctl -l 2>&1)" = hushmere ] || e2e_fail "playerctl sees players '$(playerctl -l 2>&1)', not hushmere"
e2e_expect_player_status Stopped
# A follower hears of each change only through PropertiesChanged.
playerctl -p hushmere --follow status >"$E2E_TMP/followed" 2>&1 &
e2e_track $!
sleep 0.5

# Row 2 plays the 440 Hz sine (four entries below brown noise), row 1
# brown noise; both started from the window.
e2e_choose "$win" 2 4
e2e_click_timed "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
started_at=$E2E_PRESSED_AT
e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 2)"
e2e_expect_player_status Playing
title=$(playerctl -p hushmere metadata xesam:title)
trackid=$(playerctl -p hushmere metadata mpris:trackid)
e2e_log "playing: title '$title', track $trackid"
[ "$title" = "Generate Brown Noise, Generate 440Hz Sine Wave" ] || e2e_fail "title '$title'"
[ -n "$trackid" ] || e2e_fail "no mpris:trackid"
for property in Identity DesktopEntry CanRaise CanQuit; do
    e2e_log "$property: $(dbus-send --session --print-reply=literal --dest=org.mpris.MediaPlayer2.hushmere \
        /org/mpris/MediaPlayer2 org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2 string:$property)"
done
sleep 1

# Pause: the recording falls silent within 0.3 s of the request.
sent=$(e2e_now)
playerctl -p hushmere pause || e2e_fail "playerctl pause failed"
paused_at=$(e2e_position "$sent")
e2e_expect_player_status Paused
e2e_wait_recorded "$(e2e_calc "p + 1.5" p="$paused_at")"
before=$(e2e_probe band "$(e2e_calc "p - 0.8" p="$paused_at")" "$paused_at" 20 80)
e2e_check "b >= -40" b="$before" || e2e_fail "no brown noise before pause ($before dB in 20-80 Hz)"
quiet=$(e2e_probe quiet-from "$paused_at" "$(e2e_calc "p + 1.5" p="$paused_at")")
e2e_log "pause at $paused_at s; silent from $quiet s"
e2e_check "q - p <= 0.3" q="$quiet" p="$paused_at" || e2e_fail "still sounding $(e2e_calc "q - p" q="$quiet" p="$paused_at") s after pause"
e2e_expect_no_dropouts_while_playing "$started_at" "$paused_at"
title=$(playerctl -p hushmere metadata xesam:title)
[ "$title" = "Generate Brown Noise, Generate 440Hz Sine Wave" ] || e2e_fail "paused title '$title'"

# Play: both rows sound again, the sine and the brown noise.
sent=$(e2e_now)
playerctl -p hushmere play || e2e_fail "playerctl play failed"
played_at=$(e2e_position "$sent")
e2e_expect_player_status Playing
e2e_wait_recorded "$(e2e_calc "p + 1.5" p="$played_at")"
read -r level prominence <<<"$(e2e_probe tone "$(e2e_calc "p + 0.5" p="$played_at")" "$(e2e_calc "p + 1.5" p="$played_at")" 440)"
brown=$(e2e_probe band "$(e2e_calc "p + 0.5" p="$played_at")" "$(e2e_calc "p + 1.5" p="$played_at")" 20 80)
e2e_log "play at $played_at s; 440 Hz $prominence dB over its neighbourhood; 20-80 Hz at $brown dB"
e2e_check "x >= 20" x="$prominence" || e2e_fail "no 440 Hz tone after play ($prominence dB)"
e2e_check "b >= -40" b="$brown" || e2e_fail "no brown noise after play ($brown dB in 20-80 Hz)"

sent=$(e2e_now)
playerctl -p hushmere play-pause || e2e_fail "playerctl play-pause failed"
toggled_off_at=$(e2e_position "$sent")
e2e_expect_player_status Paused
# A request is heard some tens of milliseconds after it is sent (playerctl
# starts, the bus carries it, a sink block), so a play sent at once can come
# before the pause's silence in the recording: the play waits, so that its
# sound starts after that silence.
sleep 0.5
sent=$(e2e_now)
playerctl -p hushmere play-pause || e2e_fail "playerctl play-pause failed"
toggled_on_at=$(e2e_position "$sent")
e2e_expect_player_status Playing
sleep 0.5

# Stop silences and forgets: play afterwards brings nothing back.
sent=$(e2e_now)
playerctl -p hushmere stop || e2e_fail "playerctl stop failed"
stopped_at=$(e2e_position "$sent")
e2e_expect_player_status Stopped
playerctl -p hushmere play || e2e_fail "playerctl play failed"
sleep 1
e2e_expect_player_status Stopped
e2e_wait_recorded "$(e2e_calc "p + 2" p="$stopped_at")"
quiet=$(e2e_probe quiet-from "$stopped_at" "$(e2e_calc "p + 2" p="$stopped_at")")
e2e_check "q - p <= 0.3" q="$quiet" p="$stopped_at" || e2e_fail "sound after stop and play (silent from $quiet s, stop at $stopped_at s)"
e2e_expect_no_dropouts_while_playing "$played_at" "$toggled_off_at"
e2e_expect_no_dropouts_while_playing "$toggled_on_at" "$stopped_at"
e2e_screenshot media-controls-stopped

# The window's own buttons show in the status.
e2e_click_timed "$win" "$E2E_PLAY_X" "$(e2e_row_middle 3)"
row_3_played_at=$E2E_PRESSED_AT
e2e_expect_player_status Playing
[ "$(playerctl -p hushmere metadata xesam:title)" = "Generate Brown Noise" ] || e2e_fail "title after row 3's play"
sleep 0.5
e2e_click_timed "$win" "$E2E_STOP_X" "$(e2e_row_middle 3)"
e2e_expect_player_status Stopped
e2e_wait_recorded "$E2E_PRESSED_AT"
e2e_expect_no_dropouts_while_playing "$row_3_played_at" "$E2E_PRESSED_AT"

expected="Stopped Playing Paused Playing Paused Playing Stopped Playing Stopped "
for i in $(seq 1 30); do
    followed=$(uniq "$E2E_TMP/followed" | tr '\n' ' ')
    [ "$followed" = "$expected" ] && break
    sleep 0.1
done
e2e_log "statuses followed: $followed"
[ "$followed" = "$expected" ] || e2e_fail "statuses followed through PropertiesChanged: $followed"

# Raise gives the main window the focus back from the help window.
e2e_open_help "$win"
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.hushmere /org/mpris/MediaPlayer2 \
    org.mpris.MediaPlayer2.Raise >/dev/null || e2e_fail "Raise was not answered"
e2e_wait_focus "$win" || e2e_fail "Raise left the focus on $(xdotool getwindowfocus), not the main window $win"

# Quit ends the program as the close box does.
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.hushmere /org/mpris/MediaPlayer2 \
    org.mpris.MediaPlayer2.Quit >/dev/null || e2e_fail "Quit was not answered"
e2e_wait_exit 5 || e2e_fail "still running 5 s after Quit"
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after Quit"
e2e_log "media controls: status, metadata, pause, play, stop and quit: ok"
