#!/bin/bash
# The sound server given as the argument (pulseaudio or pipewire) is killed,
# as by a crash, while two rows and the ringing alarm play, and started
# again two seconds later: within 2 s of its return everything is heard
# again, the 440 Hz sine still at rate 882 (880 Hz), brown noise and the
# alarm's 2 kHz beeps, without a dropout; the program never ended.
. "$(dirname "$0")/harness.sh"
server="${1:-pulseaudio}"
e2e_begin
e2e_start_program "$server"
win=$E2E_WINDOW
e2e_focus_for_keys

e2e_switch_alarm_on_ahead 20
# Row 2 plays the 440 Hz sine an octave up; row 1 keeps brown noise.
SINE_440=4
e2e_choose "$win" 2 "$SINE_440"
xdotool key Tab Tab Tab
e2e_repeat_key Prior 44   # 441 + 44 pages of 10
xdotool key Right         # 882
for row in 1 2; do
    e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle "$row")" || e2e_fail "could not press play in row $row"
done

# Everything playing before the server goes.
turn_at=$(e2e_position "$E2E_ALARM_TURN")
e2e_sleep_until "$((E2E_ALARM_TURN + 4))"
from=$(e2e_calc "t + 1.5" t="$turn_at")
to=$(e2e_calc "t + 3.5" t="$turn_at")
e2e_wait_recorded "$to"
read -r _ tone <<<"$(e2e_probe tone "$from" "$to" 880)"
read -r _ beeps <<<"$(e2e_probe tone "$from" "$to" 2000)"
e2e_log "before: 880 Hz $tone dB, 2 kHz $beeps dB over their neighbourhoods"
e2e_check "t >= 20 && b >= 10" t="$tone" b="$beeps" || e2e_fail "the rows and the alarm were not all playing before the server went"
e2e_expect_no_dropouts "$(e2e_calc "t - 5" t="$turn_at")" "$to"
e2e_screenshot "sound-server-restart-ringing-$server"

e2e_kill_sound_server
sleep 2
kill -0 "$E2E_HUSHMERE_PID" 2>/dev/null || e2e_fail "the program ended when the server went"
e2e_restart_sound_server
back=$(e2e_position)
e2e_log "$server back at $back s of its new recording"
sleep 5
e2e_wait_recorded "$(e2e_calc "b + 5" b="$back")"

# From the recording's start: the server may have been back a moment before
# the harness saw it.
heard=$(e2e_probe onsets 0 "$(e2e_calc "b + 5" b="$back")" 0 -40 0.3 | head -n 1)
[ -n "$heard" ] || e2e_fail "nothing heard in the 5 s after the server came back"
delay=$(e2e_calc "h - b" h="$heard" b="$back")
e2e_log "heard again $delay s after the server came back"
e2e_check "d <= 2" d="$delay" || e2e_fail "heard again only $delay s after the server came back"

from=$(e2e_calc "h + 0.5" h="$heard")
to=$(e2e_calc "b + 5" b="$back")
read -r _ tone <<<"$(e2e_probe tone "$from" "$to" 880)"
read -r _ beeps <<<"$(e2e_probe tone "$from" "$to" 2000)"
rumble=$(e2e_probe band "$from" "$to" 20 80)
e2e_log "after: 880 Hz $tone dB, 2 kHz $beeps dB over their neighbourhoods; 20-80 Hz at $rumble dB"
e2e_check "t >= 20" t="$tone" || e2e_fail "the sine is not back at 880 Hz ($tone dB over its neighbourhood)"
e2e_check "b >= 10" b="$beeps" || e2e_fail "the alarm's beeps are not back ($beeps dB over their neighbourhood)"
e2e_check "r >= -40" r="$rumble" || e2e_fail "the brown noise is not back (20-80 Hz at $rumble dB)"
e2e_expect_no_dropouts "$(e2e_calc "h + 0.2" h="$heard")" "$to"
streams=$(pactl list sink-inputs | grep -c 'application.name = "Hushmere"')
[ "$streams" = 1 ] || e2e_fail "$streams streams at the server after it came back, not 1"
e2e_screenshot "sound-server-restart-back-$server"

e2e_close_and_expect_exit "$win" 5
e2e_log "$server: everything played on after the server came back: ok"
