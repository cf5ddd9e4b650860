#!/bin/bash
# A sleep timer heard to its end through the sound server, on the test
# build whose minute lasts 4 s: "15 minutes" are 60 s and the fade the last
# 20 s. Rows 1 and 2 play the 440 Hz sine and the 46 Hz one, both at
# volume 50, so that together they stay below the mix's limiter, which
# would otherwise let go as they fade. Measured in the
# recording every 100 ms: the level holds until the fade, then falls as
# the fade's law says, heard after what the server holds, never rising,
# down to 40 dB below; it is digital silence within
# 0.2 s of the end (the moment of the key plus the 60 s), and nothing plays
# out of a dropout meanwhile. The rows' play buttons show PLAY again, the
# media controls show them paused, and `playerctl play` brings both back,
# each tone at the level it had.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_need playerctl
e2e_fast_sleep_timer 4000
e2e_start_session_bus
e2e_start_program
win=$E2E_WINDOW
e2e_focus_for_keys
SINE_440=4
SINE_46=6
e2e_choose "$win" 1 "$SINE_440"
e2e_choose "$win" 2 "$SINE_46"
e2e_click_timed "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
started=$E2E_PRESSED_AT
# From a row's play button: stop, rate, volume; each Page_Down takes 10.
xdotool key Tab Tab Tab Page_Down Page_Down Page_Down Page_Down Page_Down || e2e_fail "could not set row 1's volume"
e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 2)"
xdotool key Tab Tab Tab Page_Down Page_Down Page_Down Page_Down Page_Down || e2e_fail "could not set row 2's volume"
e2e_expect_player_status Playing
sleep 1.5

# The play buttons' faces, the pointer away from them: rows 1 and 2
# playing, row 5 idle.
xdotool mousemove --window "$win" 510 234 || e2e_fail "could not move the pointer"
face() { e2e_screenshot_box "$win" "$1" 240 $((36 * ($2 - 1) + 6)) 80 24; echo "$E2E_ARTEFACTS/$1.png"; }
face_differs() { [ "$(e2e_pixels_differing "$(face "face-$1" "$1")" "$(face face-idle 5)")" != 0 ]; }
face_differs 1 && face_differs 2 || e2e_fail "a playing row's button shows the idle face"

e2e_choose_sleep_entry 1
chosen=$E2E_PRESSED_AT
end=$(e2e_calc "c + 60" c="$chosen")
fade=$(e2e_calc "c + 40" c="$chosen")
e2e_log "15 minutes chosen at $chosen s: the fade from $fade s, the end at $end s"
e2e_sleep_until "$(e2e_calc "o + e + 2" o="$E2E_ORIGIN" e="$end")"
e2e_wait_recorded "$(e2e_calc "e + 2" e="$end")"
e2e_screenshot sleep-timer-ended

# The fade as heard: after what the server held when each step was made,
# so from a moment up to a second after the timer's; that lag is taken
# where the level crosses 10 dB down, a sixth of a fade's way, and the rest
# is held to the fade's law there (SleepFadeGain): within 1.5 dB, the
# server taking each step with its next 200 ms, down to 40 dB below, and
# never rising.
levels="$E2E_TMP/levels"
e2e_probe levels "$(e2e_calc "c + 30" c="$chosen")" "$end" 0.1 >"$levels" || e2e_fail "cannot read the recording's levels"
cp "$levels" "$E2E_ARTEFACTS/sleep-timer-fade-levels.txt"
verdict=$(awk -v fade="$fade" -v span=20 '
    function law(t,   x) { x = (t - fade - lag) / span; if (x <= 0) return 0; return 20 * log((10 ^ (-3 * x) - 0.001) / 0.999) / log(10) }
    { at[NR] = $1; level[NR] = $2 }
    END {
        for (i = 1; at[i] < fade - 0.5; i++) { sum += level[i]; n++ }
        full = sum / n
        for (i = 1; i <= NR; i++) {
            if (at[i] < fade && (level[i] - full > 0.3 || full - level[i] > 0.3)) { print "the level moved by " level[i] - full " dB before the fade, at " at[i]; exit }
            if (!lag && level[i] - full < -10) lag = at[i] - fade - span / 6
        }
        if (lag < 0 || lag > 1) { print "the fade is heard " lag " s after the timer made it"; exit }
        for (i = 2; i <= NR && level[i - 1] - full > -40; i++) {
            if (level[i] > level[i - 1] + 0.2) { print "rises by " level[i] - level[i - 1] " dB at " at[i]; exit }
            off = level[i] - full - law(at[i] + 0.05)
            if (off > 1.5 || off < -1.5) { print "off the fade by " off " dB at " at[i]; exit }
        }
        printf "ok %.2f %.3f\n", full, lag
    }' "$levels")
e2e_log "the fade: $verdict (the full level in dB, the lag in s)"
[ "${verdict%% *}" = ok ] || e2e_fail "the fade is uneven: $verdict"

quiet=$(e2e_probe quiet-from "$(e2e_calc "e - 1" e="$end")" "$(e2e_calc "e + 2" e="$end")" -100)
e2e_log "digital silence from $quiet s, $(e2e_calc "q - e" q="$quiet" e="$end") s after the end"
e2e_check "q - e >= -0.2 && q - e <= 0.2" q="$quiet" e="$end" || e2e_fail "silent from $quiet s, not within 0.2 s of the end at $end s"
e2e_expect_no_dropouts "$(e2e_heard_from "$started" "$end")" "$(e2e_calc "e + 1" e="$end")"

face_differs 1 || face_differs 2 && e2e_fail "a row's button does not show PLAY after the end"
e2e_expect_player_status Paused
before_440=$(e2e_probe tone "$(e2e_calc "c - 1" c="$chosen")" "$chosen" 440 | awk '{print $1}')
before_46=$(e2e_probe tone "$(e2e_calc "c - 1" c="$chosen")" "$chosen" 46 | awk '{print $1}')
sent=$(e2e_now)
playerctl -p hushmere play || e2e_fail "playerctl play failed"
played=$(e2e_position "$sent")
e2e_expect_player_status Playing
e2e_wait_recorded "$(e2e_calc "p + 1.5" p="$played")"
after_440=$(e2e_probe tone "$(e2e_calc "p + 0.5" p="$played")" "$(e2e_calc "p + 1.5" p="$played")" 440 | awk '{print $1}')
after_46=$(e2e_probe tone "$(e2e_calc "p + 0.5" p="$played")" "$(e2e_calc "p + 1.5" p="$played")" 46 | awk '{print $1}')
e2e_log "440 Hz at $before_440 dB before the timer, $after_440 dB after play; 46 Hz at $before_46 and $after_46 dB"
e2e_check "a - b <= 0.5 && b - a <= 0.5" a="$after_440" b="$before_440" || e2e_fail "the 440 Hz row came back at $after_440 dB, not $before_440"
e2e_check "a - b <= 0.5 && b - a <= 0.5" a="$after_46" b="$before_46" || e2e_fail "the 46 Hz row came back at $after_46 dB, not $before_46"

e2e_close_and_expect_exit "$win" 5
e2e_log "the sleep timer faded two rows evenly to silence at its end, and play brought them back: ok"
