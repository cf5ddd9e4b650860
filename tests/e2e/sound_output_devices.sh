#!/bin/bash
# The program's stream follows the user's output choices on the sound
# server given as the argument (pulseaudio or pipewire): to a second sink
# when that becomes the default (`pactl set-default-sink`), back to the
# first when moved there by hand (`pactl move-sink-input`), and to the
# remaining sink when the one it plays on is unloaded, as when headphones
# leave. Each time the sound is on the new sink within 1 s, without a
# dropout there. (A stream moved by hand stays where the user put it when
# the default changes afterwards: both servers keep that choice, so the
# default is changed first.)
. "$(dirname "$0")/harness.sh"
server="${1:-pulseaudio}"
e2e_begin
e2e_start_program "$server"
win=$E2E_WINDOW
e2e_focus_for_keys
first=$E2E_RECORDING
second=$(e2e_add_pipe_sink second 2)

e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle 1)" || e2e_fail "could not press play"
e2e_wait_recorded "$(e2e_calc "$(e2e_position) + 1.5")"
[ -n "$(e2e_stream_index)" ] || e2e_fail "no stream at the server with a row playing"

# Brown noise reaches the sink recorded in RECORDING within 1 s of T, a
# wall-clock moment, and plays on there without a dropout from SETTLE
# seconds (default 0) after it arrived. Moving a playing stream is the
# server's work: it may lose a few milliseconds of what was on its way to
# the old sink (PulseAudio did, 5 to 9 ms, about once in five runs, on a
# default change and on a sink taken away), so the check starts half a
# second after the sound arrived. A sink that
# nothing plays on may be suspended and then records nothing at all, so its
# recording cannot place T; instead its newest tenth of a second is looked
# at every 50 ms until it holds the noise's low rumble.
heard_within_a_second()
{
    local what="$1" recording="$2" t="$3" settle="${4:-0}" delay="" level end i
    for i in $(seq 1 40); do
        end=$("$RECORDING_PROBE" seconds "$recording")
        level=$("$RECORDING_PROBE" band "$recording" "$(e2e_calc "e - 0.1" e="$end")" END 20 80 2>/dev/null)
        if [ -n "$level" ] && e2e_check "l > -40" l="$level"; then
            delay=$(e2e_calc "n - t" n="$(e2e_now)" t="$t")
            break
        fi
        sleep 0.05
    done
    [ -n "$delay" ] || e2e_fail "$what: no sound on the new sink within 2 s"
    e2e_log "$what: sound on the new sink $delay s after"
    e2e_check "d <= 1" d="$delay" || e2e_fail "$what: sound on the new sink only $delay s after"
    sleep 2
    local runs origin from
    # The sink records in real time, so its recording began its length ago.
    origin=$(e2e_calc "n - s" n="$(e2e_now)" s="$("$RECORDING_PROBE" seconds "$recording")")
    from=$(e2e_calc "e + s" e="$end" s="$settle")
    runs=$("$RECORDING_PROBE" dropouts "$recording" "$from" END 5 | e2e_without_server_cycles "$from" "$origin")
    [ -z "$runs" ] || e2e_fail "$what: dropouts on the new sink (position, length in s): $(echo $runs)"
}

t=$(e2e_now)
e2e_make_default_sink second
heard_within_a_second "the second sink made the default" "$second" "$t" 0.5

e2e_move_stream recorder
heard_within_a_second "moved to the first sink" "$first" "$E2E_MOVED_AT" 0.5
e2e_screenshot "sound-output-moved-$server"

e2e_stop_pipewire_silence
module=$(pactl list short modules | awk '/module-pipe-sink/ && /sink_name=recorder/ {print $1}')
[ -n "$module" ] || e2e_fail "cannot find the first sink's module"
t=$(e2e_now)
pactl unload-module "$module" || e2e_fail "could not unload the first sink"
heard_within_a_second "the first sink unloaded" "$second" "$t" 0.5

kill -0 "$E2E_HUSHMERE_PID" || e2e_fail "the program ended"
e2e_close_and_expect_exit "$win" 5
e2e_log "$server: the stream followed the default, a move and a lost sink: ok"
