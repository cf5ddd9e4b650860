#!/bin/bash
# The program starts while no sound server runs: it plays on OpenAL Soft's
# own device (a wave writer standing in for a sound card), row 2 the
# 440 Hz sine. The sound server given as the argument (pulseaudio or
# pipewire) starts 3 s after the program. Within 2 s of the server being
# up the sine is heard there, rising in without a click, and plays on
# without a dropout; the program has let go of its own device and is one
# client with one stream at the server. Meanwhile the media controls' volume
# reads 1.0 (the sound plays at its full level), and one set then is not
# carried over: the stream starts at the server's own volume.
. "$(dirname "$0")/harness.sh"
server="${1:-pulseaudio}"
e2e_begin
e2e_need playerctl
e2e_start_session_bus
e2e_start_x
e2e_own_device
PULSE_SERVER=$(e2e_sound_server_address "$server")
export PULSE_SERVER
started=$(e2e_now)
e2e_start_hushmere
win=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"
e2e_wait_window Error 1 >/dev/null && e2e_fail "the program found no sound output"

SINE_440=4
e2e_choose "$win" 2 "$SINE_440"
e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 2)" || e2e_fail "could not press play in row 2"
# The device takes the mix in real time: 44100 frames of two 32-bit
# channels a second.
before=$(e2e_own_device_bytes)
sleep 0.5
grown=$(($(e2e_own_device_bytes) - before))
e2e_log "OpenAL Soft's own device took $grown bytes in 0.5 s"
e2e_check "g >= 0.3 * 352800" g="$grown" || e2e_fail "row 2 does not play on OpenAL Soft's own device"
e2e_own_device_open || e2e_fail "the program does not hold its own device"
e2e_expect_player_volume 1.0
playerctl -p hushmere volume 0.5 || e2e_fail "playerctl could not set the volume"
sleep 0.5
e2e_expect_player_volume 1.0
e2e_screenshot "late-sound-server-before-$server"

e2e_sleep_until "$(e2e_calc "s + 3" s="$started")"
e2e_start_sound_server "$server"
up_at=$(e2e_now)
e2e_find_origin
up=$(e2e_position "$up_at")
e2e_log "$server up at $up s of its recording"
to=$(e2e_calc "u + 5" u="$up")
e2e_wait_recorded "$to"

# From the recording's start, which is silent until the program's stream
# plays: the server may have taken clients a moment before the harness saw
# it up, and the sine may be there from the first sample recorded.
heard=$(e2e_heard_from 0 "$to") || exit 1
delay=$(e2e_calc "h - u" h="$heard" u="$up")
e2e_log "heard $delay s after the server came up"
e2e_check "d <= 2" d="$delay" || e2e_fail "heard only $delay s after the server came up"

read -r _ tone <<<"$(e2e_probe tone "$(e2e_calc "h + 0.5" h="$heard")" "$to" 440)"
e2e_log "440 Hz $tone dB over its neighbourhood"
e2e_check "t >= 20" t="$tone" || e2e_fail "the sine does not play on the server ($tone dB over its neighbourhood)"
# The sine bends by about -53 dB at its level; one cut in mid-wave would
# bend by nearly its own level.
bend=$(e2e_probe bend "$(e2e_calc "h > 0.05 ? h - 0.05 : 0" h="$heard")" "$(e2e_calc "h + 0.5" h="$heard")")
e2e_log "the sine came in bending by $bend dB at most"
e2e_check "b <= -45" b="$bend" || e2e_fail "the sine clicked as it came in: a bend of $bend dB"
e2e_expect_no_dropouts "$(e2e_calc "h + 0.2" h="$heard")" "$to"

e2e_own_device_open && e2e_fail "the program still holds its own device"
clients=$(pactl list clients | grep -c 'application.name = "Hushmere"')
streams=$(pactl list sink-inputs | grep -c 'application.name = "Hushmere"')
[ "$clients" = 1 ] && [ "$streams" = 1 ] ||
    e2e_fail "$clients clients and $streams streams of the program's at the server, not one of each"
e2e_expect_stream_volume "100% 100%" "after the move"
e2e_expect_player_volume 1.0
e2e_screenshot "late-sound-server-after-$server"

e2e_close_and_expect_exit "$win" 5
e2e_log "$server: the sound server that came late was taken: ok"
