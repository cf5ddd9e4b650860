#!/bin/bash
# A sleep timer's fade cut short, on the test build whose minute lasts
# 1 s ("15 minutes" are 15 s, the fade the last 5 s), with row 1 playing
# the 440 Hz sine: halfway through the fade "15 minutes more", and halfway
# through the next fade "Off", each chosen from the keyboard. Each time the
# tone is back within 1 dB of its full level within 2 s of the key, and the
# sound bends no more sharply in the fade or on its way back than the tone
# does by itself: no step, no click. After "Off" nothing stops the row.
. "$(dirname "$0")/harness.sh"
server="${1:-pulseaudio}"
e2e_begin
e2e_fast_sleep_timer 1000
e2e_start_program "$server"
win=$E2E_WINDOW
e2e_focus_for_keys
SINE_440=4
e2e_choose "$win" 1 "$SINE_440"
e2e_click_timed "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)"
started=$E2E_PRESSED_AT
sleep 1
full=$(e2e_probe tone "$(e2e_calc "s + 0.5" s="$started")" "$(e2e_calc "s + 1" s="$started")" 440 | awk '{print $1}')
own=$(e2e_probe bend "$(e2e_calc "s + 0.5" s="$started")" "$(e2e_calc "s + 1" s="$started")")

# Chooses the entry STEPS below "Off" WHEN seconds into a fade that began
# at FADE, and checks the way back: the first 50 ms within 1 dB of full.
# Neither the fade, from a second before it began to the key, nor the way
# back, up to 2.5 s after the key, may bend the sound by more than 1 dB
# over the tone's own bend at full level: each step of a level is spread
# over a mixing step, which bends the sound a little more than the tone
# alone (about 0.3 dB at this speed, where the fade's steps are 2.4 dB);
# a step that clicks bends it by tens of dB more.
cut_short()
{
    local what="$1" steps="$2" fade="$3" when="$4" key back fading returning
    e2e_sleep_until "$(e2e_calc "o + f + w" o="$E2E_ORIGIN" f="$fade" w="$when")"
    e2e_choose_sleep_entry "$steps"
    key=$E2E_PRESSED_AT
    e2e_wait_recorded "$(e2e_calc "k + 2.5" k="$key")"
    back=$(e2e_probe levels "$key" "$(e2e_calc "k + 2.5" k="$key")" 0.05 |
        awk -v full="$full" '$2 > full - 3 - 1 {print $1; exit}')
    fading=$(e2e_probe bend "$(e2e_calc "f - 1" f="$fade")" "$key")
    returning=$(e2e_probe bend "$key" "$(e2e_calc "k + 2.5" k="$key")")
    e2e_log "$what at $key s: back within 1 dB at ${back:-never} s; the sound bends by $fading dB in the fade, $returning dB on its way back, the tone by $own dB"
    [ -n "$back" ] && e2e_check "b - k <= 2" b="$back" k="$key" || e2e_fail "$what: not back within 2 s of the key"
    e2e_check "f <= o + 1" f="$fading" o="$own" || e2e_fail "$what: the fade bends by $fading dB, the tone by $own dB"
    e2e_check "r <= o + 1" r="$returning" o="$own" || e2e_fail "$what: the way back bends by $returning dB, the tone by $own dB"
}

e2e_choose_sleep_entry 1
chosen=$E2E_PRESSED_AT
cut_short "15 minutes more" 7 "$(e2e_calc "c + 10" c="$chosen")" 2.5
# The end moved on by 15 minutes: the next fade begins 25 s after the choice.
cut_short "Off" 0 "$(e2e_calc "c + 25" c="$chosen")" 2.5
e2e_sleep_until "$(e2e_calc "o + c + 31" o="$E2E_ORIGIN" c="$chosen")"
e2e_wait_recorded "$(e2e_calc "c + 31" c="$chosen")"
level=$(e2e_probe tone "$(e2e_calc "c + 30" c="$chosen")" "$(e2e_calc "c + 31" c="$chosen")" 440 | awk '{print $1}')
e2e_check "l >= f - 0.5" l="$level" f="$full" || e2e_fail "after Off the row plays at $level dB, not $full dB"
e2e_expect_no_dropouts "$(e2e_heard_from "$started" "$(e2e_calc "c + 31" c="$chosen")")" "$(e2e_calc "c + 31" c="$chosen")"

e2e_close_and_expect_exit "$win" 5
e2e_log "$server: a fade cut short by 15 minutes more and by Off came back within 2 s without a click: ok"
