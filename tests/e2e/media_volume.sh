#!/bin/bash
# The media controls' Volume is the volume the sound server given as the
# argument (pulseaudio or pipewire) gives the program's stream, both ways:
# playerctl's 0.5 is the stream's 50 % in pactl's list, pactl's 30 % reads
# 0.3 in playerctl and reaches a follower through PropertiesChanged; a
# volume that is not a number is refused; a mixer's mute reads 0.0, and a
# volume set then is heard again; more than 1.0 is held to 100 %, but a
# mixer's 150 % is shown as it is. After the server is killed and started
# again, the new stream's volume, whatever the server gave it, is the one
# shown: PulseAudio here restores nothing and gives 100 %, WirePlumber
# restores the 60 % set before.
. "$(dirname "$0")/harness.sh"
server="${1:-pulseaudio}"
e2e_begin
e2e_need playerctl pactl dbus-send
e2e_start_session_bus
e2e_start_program "$server"
win=$E2E_WINDOW

stream=$(e2e_wait_stream_index 3) || e2e_fail "no stream of the program's at the server"
e2e_expect_stream_volume "100% 100%" "at start"
e2e_expect_player_volume 1.0
# Each volume the follower hears, after the moment it heard it; the
# stamping ends with the follower.
playerctl -p hushmere --follow volume > >(while read -r volume; do echo "$(e2e_now) $volume"; done \
    >"$E2E_TMP/followed") 2>&1 &
e2e_track $!
sleep 0.5

# Played while the volume changes, so that the stream is not only corked.
e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)" || e2e_fail "could not press play in row 1"

playerctl -p hushmere volume 0.5 || e2e_fail "playerctl could not set the volume"
e2e_expect_stream_volume "50% 50%" "after playerctl's 0.5"
e2e_expect_player_volume 0.5

pactl set-sink-input-volume "$stream" 30% || e2e_fail "pactl could not set the stream's volume"
set_at=$(e2e_now)
e2e_expect_player_volume 0.3
for i in $(seq 1 30); do
    heard_at=$(awk '$2 > 0.299 && $2 < 0.301 {print $1; exit}' "$E2E_TMP/followed")
    [ -n "$heard_at" ] && break
    sleep 0.1
done
e2e_log "volumes followed: $(awk '{print $2}' "$E2E_TMP/followed" | tr '\n' ' ')"
[ -n "$heard_at" ] || e2e_fail "the follower did not see the mixer's 30 % through PropertiesChanged"
# The clock's ticks bring the change to the media controls at least five
# times a second.
delay=$(e2e_calc "h - s" h="$heard_at" s="$set_at")
e2e_log "the follower heard the mixer's 30 % $delay s after pactl set it"
e2e_check "d <= 1" d="$delay" || e2e_fail "the follower heard the mixer's 30 % only $delay s after pactl set it"

# A volume that is not a number is refused.
refused=$(dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.hushmere /org/mpris/MediaPlayer2 \
    org.freedesktop.DBus.Properties.Set string:org.mpris.MediaPlayer2.Player string:Volume variant:string:loud 2>&1) &&
    e2e_fail "a volume of 'loud' was taken: $refused"
e2e_log "a volume of 'loud': $refused"
echo "$refused" | grep -q InvalidArgs || e2e_fail "a volume of 'loud' was refused with '$refused', not InvalidArgs"

pactl set-sink-input-mute "$stream" 1 || e2e_fail "pactl could not mute the stream"
e2e_expect_player_volume 0.0
playerctl -p hushmere volume 0.4 || e2e_fail "playerctl could not set the volume"
e2e_expect_stream_volume "40% 40%" "after playerctl's 0.4 while muted"

playerctl -p hushmere volume 1.5 || e2e_fail "playerctl could not set the volume"
e2e_expect_stream_volume "100% 100%" "after playerctl's 1.5"
pactl set-sink-input-volume "$stream" 150% || e2e_fail "pactl could not set the stream's volume"
e2e_expect_player_volume 1.5
playerctl -p hushmere volume 0.6 || e2e_fail "playerctl could not set the volume"
e2e_expect_stream_volume "60% 60%" "after playerctl's 0.6"

# WirePlumber keeps a stream's volume for the next a moment after a change.
sleep 2
e2e_kill_sound_server
e2e_restart_sound_server
stream=$(e2e_wait_stream_index 5) || e2e_fail "no stream of the program's at the server after it came back"
sleep 1
restored=$(e2e_stream_volume)
e2e_log "the server gave the new stream $restored"
e2e_expect_player_volume "$(echo "$restored" | awk '{print $1 / 100}')"

e2e_close_and_expect_exit "$win" 5
e2e_log "$server: the media controls' volume is the stream's, both ways: ok"
