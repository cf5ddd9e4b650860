#!/bin/bash
# Every output layout plays a sound at its level, on the sound server given
# as the argument (pulseaudio or pipewire): the 440 Hz sine (peaks of 28000,
# -1.37 dBFS) played at volume 100 reaches a mono default sink at full level,
# and the front left and right of a 5.1 sink when the stream is moved there.
. "$(dirname "$0")/harness.sh"
server="${1:-pulseaudio}"
e2e_begin
e2e_start_x
e2e_start_sound_server "$server"
mono=$(e2e_add_pipe_sink mono 1)
surround=$(e2e_add_pipe_sink surround 6)
e2e_make_default_sink mono
e2e_start_hushmere
E2E_WINDOW=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"
win=$E2E_WINDOW
xdotool windowfocus --sync "$win" || e2e_fail "could not focus the window"
sleep 0.5

SINE_440=4
EXPECTED_PEAK=0.8545   # 28000 / 32768

# The peak and RMS of CHANNEL (1-based) of CHANNELS in the last second of a
# raw s16le 48000 Hz recording.
last_second()
{
    local file="$1" channels="$2" channel="$3" frames
    frames=$(($(stat -c %s "$file") / (2 * channels)))
    sox -t raw -r "$E2E_RATE" -e signed -b 16 -c "$channels" "$file" -n \
        trim "$((frames - E2E_RATE))s" remix "$channel" stat 2>&1 |
        awk -F: '/Maximum amplitude/ {gsub(/ /, "", $2); p = $2} /RMS +amplitude/ {gsub(/ /, "", $2); r = $2} END {print p, r}'
}

# Waits up to 30 s until a recording of CHANNELS holds 2 s more than it
# did when called: a sink that nothing played on may have been suspended,
# and PipeWire once took more than 8 s to start a suspended 6-channel pipe
# sink again.
wait_for_two_more_seconds()
{
    local file="$1" channels="$2" start i
    start=$(stat -c %s "$file")
    for i in $(seq 1 300); do
        [ $(($(stat -c %s "$file") - start)) -ge $((2 * E2E_RATE * 2 * channels)) ] && return 0
        sleep 0.1
    done
    e2e_fail "$file did not grow by 2 s within 30 s; sinks: $(pactl list short sinks | tr '\t\n' ' ;'); streams: $(pactl list short sink-inputs | tr '\t\n' ' ;')"
}

# Full level: the peak within 0.3 dB of the sine's, and the RMS a sine's.
expect_full_level()
{
    local what="$1" peak="$2" rms="$3"
    e2e_log "$what: peak $peak, RMS $rms (a full-level sine: $EXPECTED_PEAK, $(e2e_calc "p / sqrt(2)" p=$EXPECTED_PEAK))"
    e2e_check "p >= e * 0.966 && p <= e * 1.035" p="$peak" e="$EXPECTED_PEAK" ||
        e2e_fail "$what: peak $peak, not the sine's $EXPECTED_PEAK"
    e2e_check "r >= e / sqrt(2) * 0.966 && r <= e / sqrt(2) * 1.035" r="$rms" e="$EXPECTED_PEAK" ||
        e2e_fail "$what: RMS $rms is not a full-level sine's"
}

e2e_choose "$win" 1 "$SINE_440"
e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)" || e2e_fail "could not press play"
wait_for_two_more_seconds "$mono" 1
read -r peak rms <<<"$(last_second "$mono" 1 1)"
expect_full_level "mono sink" "$peak" "$rms"

e2e_move_stream surround
wait_for_two_more_seconds "$surround" 6
for channel in 1 2; do
    read -r peak rms <<<"$(last_second "$surround" 6 "$channel")"
    expect_full_level "5.1 sink, channel $channel" "$peak" "$rms"
done

e2e_close_and_expect_exit "$win" 5
e2e_log "$server: mono and 5.1 outputs play the sine at full level: ok"
