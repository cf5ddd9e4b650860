# Shell functions for end-to-end tests of the real hushmere binary: a private
# X server (Xvfb), a private PulseAudio daemon whose default sink records
# what is played, helpers to find, drive and photograph windows, to measure
# the recording, and one clean-up that stops everything on exit.
#
# Source it from a test script (bash); the script is given by CTest:
#   HUSHMERE        the binary under test
#   SEND_CLOSE      the helper that sends WM_DELETE_WINDOW
#   E2E_ARTEFACTS   a folder where screenshots and recordings are kept
#
# Typical use:
#   . "$(dirname "$0")/harness.sh"
#   e2e_begin
#   e2e_start_x
#   e2e_start_pulse
#   e2e_start_hushmere
#   win=$(e2e_wait_window Hushmere 10) || e2e_fail "no window"

set -u

E2E_TMP=""
E2E_PIDS=""          # every background process we started, stopped at the end
E2E_HUSHMERE_PID=""
E2E_XVFB_PID=""
E2E_PULSE_PID=""
E2E_RECORDING=""     # raw s16le stereo 48000 Hz, paced in real time
E2E_RECORDINGS=0     # how many the test has had (a restarted server starts a new one)
E2E_RATE=48000
E2E_CHANNELS=2

e2e_log() { echo "e2e: $*" >&2; }

e2e_fail()
{
    echo "e2e: FAIL: $*" >&2
    exit 1
}

e2e_need()
{
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || e2e_fail "$tool is not installed (run scripts/setup.sh)"
    done
}

# Makes the private temporary folder and arranges the clean-up.
e2e_begin()
{
    e2e_need Xvfb xdotool xwininfo import
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/hushmere-e2e.XXXXXX")
    : "${E2E_ARTEFACTS:=$E2E_TMP/artefacts}"
    mkdir -p "$E2E_ARTEFACTS"
    trap e2e_end EXIT
    trap 'exit 1' INT TERM HUP
    # No test reaches the machine's own session bus; those that want one
    # start their own (e2e_start_session_bus).
    unset DBUS_SESSION_BUS_ADDRESS
}

# Stops what we started, newest first, and removes the temporary folder.
e2e_end()
{
    local status=$? pid log
    for pid in $E2E_PIDS; do
        kill "$pid" 2>/dev/null
    done
    for pid in $E2E_PIDS; do
        wait "$pid" 2>/dev/null
    done
    E2E_PIDS=""
    # The whole recordings stay with the screenshots, named after the test
    # (and numbered after the first), for listening to or a spectrogram.
    local n name
    for n in $(seq 1 "$E2E_RECORDINGS"); do
        name="$(basename "$0" .sh)${E2E_SERVER:+-$E2E_SERVER}"
        [ "$n" -gt 1 ] && name="$name-$n"
        [ -s "$E2E_TMP/recording-$n.raw" ] &&
            sox -t raw -r "$E2E_RATE" -e signed -b 16 -c "$E2E_CHANNELS" "$E2E_TMP/recording-$n.raw" \
                "$E2E_ARTEFACTS/$name.flac" 2>/dev/null
    done
    # A failed test keeps the logs of the sound server, the notification
    # server and the program beside its recordings.
    if [ "$status" -ne 0 ] && [ -n "$E2E_TMP" ]; then
        for log in "$E2E_TMP"/pulse/*.log "$E2E_TMP"/pipewire/*.log "$E2E_TMP"/stall-witness.log \
            "$E2E_TMP"/orca/*.log "$E2E_TMP"/dunst/dunst.log "$E2E_TMP"/notifications.log "$E2E_TMP"/hushmere.log; do
            [ -s "$log" ] && cp "$log" "$E2E_ARTEFACTS/$(basename "$0" .sh)${E2E_SERVER:+-$E2E_SERVER}-$(basename "$log")"
        done
    fi
    [ -n "$E2E_TMP" ] && rm -rf "$E2E_TMP"
    E2E_TMP=""
}

e2e_track() { E2E_PIDS="$1 $E2E_PIDS"; }

# Runs COMMAND (with its arguments) every 0.1 s for up to 3 s until it
# prints EXPECTED; prints what it printed last (its errors included) and
# returns 1 when it never did.
e2e_await()
{
    local expected="$1" seen i
    shift
    for i in $(seq 1 30); do
        seen=$("$@" 2>&1)
        [ "$seen" = "$expected" ] && break
        sleep 0.1
    done
    echo "$seen"
    [ "$seen" = "$expected" ]
}

# Starts Xvfb on a display number it finds free itself, and exports DISPLAY.
e2e_start_x()
{
    local fifo="$E2E_TMP/displayfd" number
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_track $E2E_XVFB_PID
    read -r -t 10 number <"$fifo" || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$number"
    e2e_log "X server on $DISPLAY"
}

# Stops the X server, as when the display goes away under a running program.
e2e_stop_x()
{
    kill "$E2E_XVFB_PID" 2>/dev/null
    wait "$E2E_XVFB_PID" 2>/dev/null
}

# Copies a pipe sink's FIFO into FILE in the background, through a pipe
# buffer of 5 s, so that a copier kept from a processor for a while makes
# the sound land late rather than be dropped by the sink. The benches that
# measure nothing in the sound run without the measuring helper; cat does
# for them.
e2e_copy_sink_pipe()
{
    # Its output goes nowhere: a caller's $(...) would wait for it.
    if [ -x "${RECORDING_PROBE:-}" ]; then
        "$RECORDING_PROBE" record "$1" "$2" >/dev/null &
    else
        cat "$1" >>"$2" &
    fi
    e2e_track $!
}

# Starts a private PulseAudio daemon with a socket in our folder. Its
# default sink is a pipe sink that writes s16le stereo 48000 Hz in real time
# into a FIFO; a reader drains it into $E2E_RECORDING. Exports PULSE_SERVER.
e2e_start_pulse()
{
    e2e_need pulseaudio pactl
    local dir="$E2E_TMP/pulse"
    mkdir -p "$dir/runtime" "$dir/home"
    chmod 700 "$dir/runtime"
    # A server started again makes its own.
    rm -f "$dir/sink.fifo"
    E2E_RECORDINGS=$((E2E_RECORDINGS + 1))
    E2E_RECORDING="$E2E_TMP/recording-$E2E_RECORDINGS.raw"
    cat >"$dir/hushmere.pa" <<PA
load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1
load-module module-pipe-sink file=$dir/sink.fifo sink_name=recorder format=s16le rate=$E2E_RATE channels=$E2E_CHANNELS use_system_clock_for_timing=yes
set-default-sink recorder
PA
    # --system=no and our own HOME and runtime folder keep a daemon run as
    # root (as in CI) away from any system-wide or user-wide instance.
    HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/home" \
        pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
        --disallow-exit --disallow-module-loading=no -F "$dir/hushmere.pa" \
        >>"$dir/pulse.log" 2>&1 &
    E2E_PULSE_PID=$!
    e2e_track $E2E_PULSE_PID
    export PULSE_SERVER
    PULSE_SERVER=$(e2e_sound_server_address pulseaudio)
    local i
    for i in $(seq 1 50); do
        if [ -p "$dir/sink.fifo" ] && pactl info >/dev/null 2>&1; then
            # Made here, not by the reader started in the background, so
            # that it can be measured as soon as this returns.
            : >"$E2E_RECORDING"
            e2e_copy_sink_pipe "$dir/sink.fifo" "$E2E_RECORDING"
            e2e_log "sound server at $PULSE_SERVER"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "PulseAudio did not start: $(cat "$dir/pulse.log")"
}

# Makes sink NAME the server's default and waits until the server says it
# is. pipewire-pulse refuses ("Not supported") until WirePlumber, started
# beside it, has made the metadata that holds the default; on a busy
# machine that takes a while.
e2e_make_default_sink()
{
    local name=$1 i
    for i in $(seq 1 100); do
        if pactl set-default-sink "$name" 2>/dev/null && [ "$(pactl get-default-sink 2>/dev/null)" = "$name" ]; then
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "could not make sink $name the default: $(pactl set-default-sink "$name" 2>&1)"
}

# Starts a private PipeWire (pipewire, WirePlumber and pipewire-pulse, on a
# private session bus) whose default sink is, as with e2e_start_pulse, a
# pipe sink recording s16le stereo 48000 Hz in real time into
# $E2E_RECORDING. The program reaches it through pipewire-pulse: exports
# PULSE_SERVER.
e2e_start_pipewire()
{
    e2e_need pipewire wireplumber pipewire-pulse pactl
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || e2e_start_session_bus
    local dir="$E2E_TMP/pipewire"
    mkdir -p "$dir/runtime" "$dir/home"
    chmod 700 "$dir/runtime"
    rm -f "$dir/runtime/pipewire-0"
    E2E_PW_ENV="HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime XDG_CONFIG_HOME=$dir/home/.config XDG_STATE_HOME=$dir/home/.state PIPEWIRE_RUNTIME_DIR=$dir/runtime"
    E2E_PW_DIR="$dir"
    env $E2E_PW_ENV pipewire >>"$dir/pipewire.log" 2>&1 &
    E2E_PW_PID=$!
    e2e_track $E2E_PW_PID
    local i
    for i in $(seq 1 50); do
        [ -S "$dir/runtime/pipewire-0" ] && break
        sleep 0.1
    done
    [ -S "$dir/runtime/pipewire-0" ] || e2e_fail "PipeWire did not start: $(cat "$dir/pipewire.log")"
    env $E2E_PW_ENV wireplumber >>"$dir/wireplumber.log" 2>&1 &
    E2E_WP_PID=$!
    e2e_track $E2E_WP_PID
    e2e_start_pipewire_pulse
    E2E_RECORDINGS=$((E2E_RECORDINGS + 1))
    E2E_RECORDING="$E2E_TMP/recording-$E2E_RECORDINGS.raw"
    e2e_add_pipe_sink recorder "$E2E_CHANNELS" "$E2E_RECORDING" >/dev/null
    e2e_make_default_sink recorder
    # PipeWire runs a sink only while something plays on it, and a sink
    # that does not run records nothing, so the recording would not keep
    # time. A stream of silence keeps it running, as PulseAudio's pipe sink
    # runs by itself; it changes nothing in what is recorded.
    pacat --playback --raw --format=s16le --rate=$E2E_RATE --channels=$E2E_CHANNELS \
        --device=recorder --latency-msec=500 --stream-name="e2e silence" </dev/zero >/dev/null 2>&1 &
    E2E_PW_SILENCE_PID=$!
    e2e_track $E2E_PW_SILENCE_PID
    e2e_log "PipeWire at $PULSE_SERVER"
}

# Stops PipeWire's stream of silence (see e2e_start_pipewire) before a test
# takes away the sink it keeps running. Moved to another sink along with the
# program's stream, it changes the timing of that sink's graph, and
# PipeWire then drops a cycle or two of everything there (seen with paplay
# as with the program, once in a few runs). Nothing on PulseAudio.
e2e_stop_pipewire_silence()
{
    [ -n "${E2E_PW_SILENCE_PID:-}" ] || return 0
    kill "$E2E_PW_SILENCE_PID" 2>/dev/null
    wait "$E2E_PW_SILENCE_PID" 2>/dev/null
    E2E_PW_SILENCE_PID=""
}

# Starts (or starts again) pipewire-pulse, PipeWire's PulseAudio service.
# At its info level it logs each time a client's stream runs dry, which
# e2e_pipewire_underflows reads.
e2e_start_pipewire_pulse()
{
    env $E2E_PW_ENV PIPEWIRE_DEBUG=3 pipewire-pulse >>"$E2E_PW_DIR/pipewire-pulse.log" 2>&1 &
    E2E_PW_PULSE_PID=$!
    e2e_track $E2E_PW_PULSE_PID
    export PULSE_SERVER
    PULSE_SERVER=$(e2e_sound_server_address pipewire)
    local i
    for i in $(seq 1 50); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    e2e_fail "pipewire-pulse did not start: $(cat "$E2E_PW_DIR/pipewire-pulse.log")"
}

# Starts a private session bus and exports DBUS_SESSION_BUS_ADDRESS, so that
# the program, the sound server and the desktop's clients of a test meet on
# it and on no bus of the machine's. It is the standard session bus but for
# one thing: it starts no service by itself (the machine's service files are
# not read), so a service is there only when the test starts it; a program's
# call to any other finds nobody, as on a desktop without it.
e2e_start_session_bus()
{
    e2e_need dbus-daemon
    local dir="$E2E_TMP/bus" address
    mkdir -p "$dir"
    cat >"$dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$dir/socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --config-file="$dir/bus.conf" --nofork --nopidfile \
        --print-address=3 3>"$dir/address" >"$dir/bus.log" 2>&1 &
    e2e_track $!
    local i
    for i in $(seq 1 50); do
        address=$(head -n 1 "$dir/address" 2>/dev/null)
        if [ -n "$address" ]; then
            export DBUS_SESSION_BUS_ADDRESS="$address"
            e2e_log "session bus at $address"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the session bus did not start: $(cat "$dir/bus.log")"
}

# The address at which SERVER (pulseaudio or pipewire) takes clients once
# e2e_start_sound_server has started it, for a program started before.
e2e_sound_server_address()
{
    case "$1" in
    pulseaudio) echo "unix:$E2E_TMP/pulse/native" ;;
    pipewire) echo "unix:$E2E_TMP/pipewire/runtime/pulse/native" ;;
    *) e2e_fail "no such sound server: $1" ;;
    esac
}

# Gives OpenAL Soft a device of its own that plays without a sound server,
# as a sound card does through ALSA: its wave writer, which takes the mix
# in real time into $E2E_OWN_DEVICE (a WAV file) while the device is open.
# None of the machine's sound cards or settings is used.
E2E_OWN_DEVICE=""
e2e_own_device()
{
    E2E_OWN_DEVICE="$E2E_TMP/own-device.wav"
    cat >"$E2E_TMP/alsoft.conf" <<CONF
[general]
drivers = wave
[wave]
file = $E2E_OWN_DEVICE
CONF
    export ALSOFT_CONF="$E2E_TMP/alsoft.conf"
    unset ALSOFT_DRIVERS
}

# Bytes OpenAL Soft's own device has written (e2e_own_device) so far.
e2e_own_device_bytes()
{
    stat -c %s "$E2E_OWN_DEVICE" 2>/dev/null || echo 0
}

# Succeeds while the program holds OpenAL Soft's own device open.
e2e_own_device_open()
{
    local fd
    for fd in /proc/"$E2E_HUSHMERE_PID"/fd/*; do
        [ "$(readlink "$fd")" = "$E2E_OWN_DEVICE" ] && return 0
    done
    return 1
}

# Points the program at a sound server that is not there, and keeps OpenAL
# from falling back to a sound card or its silent null output.
e2e_no_sound()
{
    export PULSE_SERVER="unix:$E2E_TMP/no-server/native"
    export ALSOFT_DRIVERS=pulse
}

# Starts the binary in the background; its output goes to hushmere.log.
e2e_start_hushmere()
{
    [ -x "${HUSHMERE:-}" ] || e2e_fail "HUSHMERE does not name the binary"
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP" "$HUSHMERE" >"$E2E_TMP/hushmere.log" 2>&1 &
    E2E_HUSHMERE_PID=$!
    e2e_track $E2E_HUSHMERE_PID
}

# Waits up to three seconds for the window WINDOW to hold the keyboard's
# focus; fails otherwise.
e2e_wait_focus()
{
    local i
    for i in $(seq 1 30); do
        [ "$(xdotool getwindowfocus)" = "$1" ] && return 0
        sleep 0.1
    done
    [ "$(xdotool getwindowfocus)" = "$1" ]
}

# Opens the help window with its button in the main window WINDOW and waits
# for it to take the focus. Sets E2E_HELP to its id.
e2e_open_help()
{
    e2e_click "$1" "$E2E_HELP_X" "$E2E_HELP_Y"
    E2E_HELP=$(e2e_wait_window Help 5) || e2e_fail "the help window did not open"
    e2e_wait_focus "$E2E_HELP" || e2e_fail "the help window did not take the focus"
}

# Prints the id of the visible window titled exactly TITLE, waiting up to
# SECONDS for it.
e2e_wait_window()
{
    local title="$1" seconds="${2:-10}" id i
    # At least one look, also when no wait is wanted.
    for i in $(seq 1 $((seconds > 0 ? seconds * 10 : 1))); do
        for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
            if [ "$(xdotool getwindowname "$id")" = "$title" ]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Prints "WIDTH HEIGHT" of a window's inside (its client area).
e2e_window_size()
{
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'
}

# Prints "X Y" of a window's top-left corner on the screen.
e2e_window_position()
{
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'
}

# Keeps a picture of the whole screen as $E2E_ARTEFACTS/NAME.png.
e2e_screenshot()
{
    import -window root "$E2E_ARTEFACTS/$1.png" || e2e_fail "screenshot $1 failed"
    e2e_log "screenshot $E2E_ARTEFACTS/$1.png"
}

# Gives a window the keyboard focus and types keys (xdotool names: Return,
# Tab, space) as the keyboard would, through the XTEST extension.
e2e_key()
{
    local id="$1"
    shift
    xdotool windowfocus --sync "$id" && xdotool key "$@"
}

# Left click at X Y inside a window's client area.
e2e_click()
{
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Asks a window to close as a window manager's close box would.
e2e_close_request()
{
    [ -x "${SEND_CLOSE:-}" ] || e2e_fail "SEND_CLOSE does not name the helper"
    "$SEND_CLOSE" "$1"
}

# Waits up to SECONDS for the program to end and sets E2E_EXIT_CODE; fails
# (returns 1) when it is still running then. Call it directly, not inside
# $(...): only this shell can collect the program's exit code.
E2E_EXIT_CODE=""
e2e_wait_exit()
{
    local seconds="$1" i
    for i in $(seq 1 $((seconds * 20))); do
        if ! kill -0 "$E2E_HUSHMERE_PID" 2>/dev/null; then
            wait "$E2E_HUSHMERE_PID"
            E2E_EXIT_CODE=$?
            E2E_PIDS=$(echo "$E2E_PIDS" | sed "s/\\b$E2E_HUSHMERE_PID\\b//")
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# Seconds of sound recorded so far.
e2e_recorded_seconds()
{
    local bytes
    bytes=$(stat -c %s "$E2E_RECORDING")
    echo "$bytes $E2E_RATE $E2E_CHANNELS" | awk '{printf "%.3f\n", $1 / ($2 * $3 * 2)}'
}

# Copies SECONDS of the recording, starting FROM seconds in, into
# $E2E_ARTEFACTS/NAME.raw and prints its path.
e2e_cut_recording()
{
    local name="$1" from="$2" seconds="$3" frame=$((E2E_CHANNELS * 2))
    local skip count
    skip=$(awk -v f="$from" -v r="$E2E_RATE" 'BEGIN {printf "%d", f * r}')
    count=$(awk -v s="$seconds" -v r="$E2E_RATE" 'BEGIN {printf "%d", s * r}')
    dd if="$E2E_RECORDING" of="$E2E_ARTEFACTS/$name.raw" bs="$frame" skip="$skip" count="$count" 2>/dev/null
    echo "$E2E_ARTEFACTS/$name.raw"
}

# Prints sox's statistics of one channel (1 left, 2 right; 1 unless given)
# of a raw recording: RMS amplitude, maximum amplitude, rough frequency...,
# one "Name: value" per line. Amplitudes are fractions of full scale.
e2e_measure()
{
    e2e_need sox
    sox -t raw -r "$E2E_RATE" -e signed -b 16 -c "$E2E_CHANNELS" "$1" -n remix "${2:-1}" stat 2>&1
}

# One figure from e2e_measure's output:
#   e2e_figure FILE "RMS     amplitude" [CHANNEL]
e2e_figure()
{
    e2e_measure "$1" "${3:-1}" | awk -F: -v name="$2" '$1 ~ name {gsub(/ /, "", $2); print $2; exit}'
}

# --- Timing against the recording -------------------------------------------
# The sink writes the recording in real time, so every moment of the test has
# a position in it: the wall-clock time of position 0 (E2E_ORIGIN, from
# e2e_find_origin) plus the position. A key press is placed in the recording
# by the moment it was sent; what it changed shows in the sound after it.
#
#   RECORDING_PROBE   the measuring helper (recording_probe), given by CTest

E2E_ORIGIN=""
E2E_PRESSED_AT=""

# Runs the measuring helper on the recording: e2e_probe COMMAND ARGS...
e2e_probe()
{
    [ -x "${RECORDING_PROBE:-}" ] || e2e_fail "RECORDING_PROBE does not name the helper"
    local command="$1"
    shift
    "$RECORDING_PROBE" "$command" "$E2E_RECORDING" "$@"
}

e2e_now() { date +%s.%N; }

# Finds E2E_ORIGIN by watching the recording grow for a moment.
e2e_find_origin()
{
    E2E_ORIGIN=$(e2e_probe origin) || e2e_fail "cannot read the recording"
}

# The recording's position at the wall-clock moment T (default: now).
e2e_position()
{
    awk -v t="${1:-$(e2e_now)}" -v o="$E2E_ORIGIN" 'BEGIN {printf "%.4f\n", t - o}'
}

# Waits until the recording reaches POSITION (seconds).
e2e_wait_recorded()
{
    local wanted="$1" i
    for i in $(seq 1 600); do
        awk -v s="$(e2e_probe seconds)" -v w="$wanted" 'BEGIN {exit !(s >= w)}' && return 0
        sleep 0.05
    done
    e2e_fail "the recording did not reach $wanted s"
}

# Sleeps until the wall-clock moment T; returns at once when it has passed.
e2e_sleep_until()
{
    local delay
    delay=$(awk -v t="$1" -v n="$(e2e_now)" 'BEGIN {d = t - n; printf "%.3f\n", (d > 0 ? d : 0)}')
    sleep "$delay"
}

# Types keys into the window that has the focus and sets E2E_PRESSED_AT to
# the recording's position at the moment they were sent (taken just before
# sending, so that a delay measured from it is never too short).
e2e_press()
{
    local sent
    sent=$(e2e_now)
    xdotool key "$@" || e2e_fail "could not type $*"
    E2E_PRESSED_AT=$(e2e_position "$sent")
}

# Left click at X Y in a window, timed like e2e_press.
e2e_click_timed()
{
    xdotool mousemove --window "$1" "$2" "$3" || e2e_fail "could not move the pointer"
    local sent
    sent=$(e2e_now)
    xdotool click 1 || e2e_fail "could not click"
    E2E_PRESSED_AT=$(e2e_position "$sent")
}

# Succeeds when a drop-down list's popup is showing. Qt titles popups with
# the program's name; being override-redirect windows they escape xdotool's
# search, so look at the root's children.
e2e_list_is_open()
{
    local id
    for id in $(xwininfo -root -children | awk '$2 == "\"hushmere\":" {print $1}'); do
        xwininfo -id "$id" | grep -q "Map State: IsViewable" && return 0
    done
    return 1
}

# Waits up to 3 s for a drop-down list's popup to show.
e2e_wait_list_open()
{
    local i
    for i in $(seq 1 30); do
        e2e_list_is_open && return 0
        sleep 0.1
    done
    e2e_fail "the list did not open"
}

# Opens the drop-down list under the keyboard focus and waits for its popup.
e2e_open_list()
{
    xdotool key F4 || e2e_fail "could not type F4"
    e2e_wait_list_open
}

# Waits up to SECONDS for the window titled exactly TITLE to be gone;
# returns 1 when it is still showing then.
e2e_wait_window_gone()
{
    local title="$1" seconds="$2" i
    for i in $(seq 1 $((seconds * 10))); do
        e2e_wait_window "$title" 0 >/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Arithmetic and comparisons on decimal numbers:
#   e2e_calc "a - b" a=1.5 b=0.2     prints 1.3000
#   e2e_check "d <= 0.3" d=0.12      exit status 0 when it holds
e2e_calc()
{
    local expression="$1"
    shift
    local vars=() v
    for v in "$@"; do vars+=(-v "$v"); done
    awk "${vars[@]}" "BEGIN {printf \"%.4f\\n\", ($expression)}"
}

e2e_check()
{
    local expression="$1"
    shift
    local vars=() v
    for v in "$@"; do vars+=(-v "$v"); done
    awk "${vars[@]}" "BEGIN {exit !($expression)}"
}

# Keeps a picture of the box X Y W H of a window's client area as
# $E2E_ARTEFACTS/NAME.png, taken from the screen (what is showing there).
e2e_screenshot_box()
{
    local id="$1" name="$2" x="$3" y="$4" w="$5" h="$6" wx wy
    read -r wx wy <<<"$(e2e_window_position "$id")"
    import -window root -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage "$E2E_ARTEFACTS/$name.png" ||
        e2e_fail "screenshot $name failed"
}

# Prints how many pixels differ between two pictures of the same size.
e2e_pixels_differing()
{
    compare -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'
}

# --- Working the main window ------------------------------------------------
# Places in its client area: row r's controls lie across y = 36 (r - 1) to
# 36 r - 1, the list at x 0..229, play 230..329, stop 330..429.
E2E_LIST_X=115
E2E_PLAY_X=280
E2E_STOP_X=380
E2E_HELP_X=442
E2E_HELP_Y=270
e2e_row_middle() { echo $((36 * ($1 - 1) + 18)); }

# Presses KEY COUNT times.
e2e_repeat_key()
{
    [ "$2" -gt 0 ] || return 0
    xdotool key $(printf "$1 %.0s" $(seq 1 "$2")) || e2e_fail "could not type $1"
}

# Opens row ROW's list in window WIN with the mouse, steps down STEPS
# entries from where it opens with the keyboard, and takes the entry with
# Return. A list opens on its current entry: "Generate Brown Noise", the
# first, until something else is chosen.
e2e_choose()
{
    local win="$1" row="$2" steps="$3"
    xdotool mousemove --window "$win" "$E2E_LIST_X" "$(e2e_row_middle "$row")" click 1 ||
        e2e_fail "could not click row $row's list"
    e2e_wait_list_open
    e2e_repeat_key Down "$steps"
    xdotool key Return || e2e_fail "could not choose in row $row's list"
}

# Starts the X server, the recording sound server (SERVER: pulseaudio, the
# default, or pipewire) and the program, and sets E2E_WINDOW to the id of
# its main window.
e2e_start_program()
{
    e2e_start_x
    e2e_start_sound_server "${1:-pulseaudio}"
    e2e_start_hushmere
    E2E_WINDOW=$(e2e_wait_window Hushmere 15) || e2e_fail "the window Hushmere did not appear"
}

# Gives the main window the keyboard focus, lets it settle, and finds the
# recording's origin, so that key presses can be placed in the recording.
e2e_focus_for_keys()
{
    xdotool windowfocus --sync "$E2E_WINDOW" || e2e_fail "could not focus the window"
    sleep 0.5
    e2e_find_origin
}

# Asks WINDOW to close and expects the program to end with exit code 0
# within SECONDS.
e2e_close_and_expect_exit()
{
    local window="$1" seconds="$2"
    e2e_close_request "$window" || e2e_fail "could not send the close request"
    e2e_wait_exit "$seconds" || e2e_fail "still running $seconds s after the close request"
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
}

# Asks WINDOW to close and waits for the program to end, killing it after
# SECONDS; sets E2E_EXIT_CODE (137 when it had to be killed) and
# E2E_EXIT_DELAY, the seconds from the close request (once the X server had
# it) to the program's end, timed by the shell that waits for it.
e2e_close_and_time_exit()
{
    local window="$1" seconds="$2" sent ended watchdog
    e2e_close_request "$window" || e2e_fail "could not send the close request"
    sent=$(e2e_now)
    (
        sleep "$seconds"
        kill -KILL "$E2E_HUSHMERE_PID"
    ) 2>/dev/null &
    watchdog=$!
    wait "$E2E_HUSHMERE_PID"
    E2E_EXIT_CODE=$?
    ended=$(e2e_now)
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
    E2E_PIDS=$(echo "$E2E_PIDS" | sed "s/\\b$E2E_HUSHMERE_PID\\b//")
    E2E_EXIT_DELAY=$(e2e_calc "e - s" e="$ended" s="$sent")
}

# Presses KEY LEAD seconds before a sound is due in the recording, at DUE or
# a whole number of seconds later (the first such moment still 0.3 s away),
# so that a stop that comes late lets that sound in after the key. Waits
# until the recording holds SPAN seconds after the key and sets E2E_DUE,
# E2E_PRESSED_AT and E2E_SILENT_AFTER (how long after the key the recording
# fell silent).
e2e_press_before_due()
{
    local key="$1" due="$2" lead="$3" span="$4" quiet
    while e2e_check "o + d - l < n + 0.3" o="$E2E_ORIGIN" d="$due" l="$lead" n="$(e2e_now)"; do
        due=$(e2e_calc "d + 1" d="$due")
    done
    e2e_sleep_until "$(e2e_calc "o + d - l" o="$E2E_ORIGIN" d="$due" l="$lead")"
    e2e_press "$key"
    E2E_DUE=$due
    e2e_wait_recorded "$(e2e_calc "p + s" p="$E2E_PRESSED_AT" s="$span")"
    quiet=$(e2e_probe quiet-from "$E2E_PRESSED_AT" "$(e2e_calc "p + s" p="$E2E_PRESSED_AT" s="$span")")
    E2E_SILENT_AFTER=$(e2e_calc "q - p" q="$quiet" p="$E2E_PRESSED_AT")
}

# --- The sound server ------------------------------------------------------
# Starts SERVER, "pulseaudio" or "pipewire", with its default sink recording
# into $E2E_RECORDING; E2E_SERVER names it. stall_witness watches the
# machine meanwhile (e2e_longest_stop_since, e2e_pipewire_underflows).
e2e_start_sound_server()
{
    E2E_SERVER="$1"
    # One witness for the whole test: a server started again keeps it.
    if [ -z "${E2E_WITNESS_PID:-}" ]; then
        [ -x "${STALL_WITNESS:-}" ] || e2e_fail "STALL_WITNESS does not name the helper"
        "$STALL_WITNESS" >"$E2E_TMP/stall-witness.log" 2>&1 &
        E2E_WITNESS_PID=$!
        e2e_track $E2E_WITNESS_PID
    fi
    case "$1" in
    pulseaudio) e2e_start_pulse ;;
    pipewire) e2e_start_pipewire ;;
    *) e2e_fail "no such sound server: $1" ;;
    esac
}

# Kills the sound server at once, as a crash would, and waits for it to be
# gone; its recording ends there.
e2e_kill_sound_server()
{
    local pid
    case "$E2E_SERVER" in
    pulseaudio) pid="$E2E_PULSE_PID" ;;
    pipewire) pid="$E2E_PW_PULSE_PID $E2E_WP_PID $E2E_PW_PID" ;;
    esac
    kill -9 $pid 2>/dev/null
    for pid in $pid; do
        wait "$pid" 2>/dev/null
    done
    e2e_log "$E2E_SERVER killed"
}

# Starts the sound server again after e2e_kill_sound_server, with a new
# recording (E2E_RECORDING) whose origin is found anew.
e2e_restart_sound_server()
{
    e2e_start_sound_server "$E2E_SERVER"
    e2e_find_origin
}

# Loads another pipe sink NAME with CHANNELS channels (s16le, 48000 Hz, real
# time) on the running server and records it into FILE (default
# $E2E_TMP/NAME.raw); prints the recording's path.
e2e_add_pipe_sink()
{
    local name="$1" channels="$2" fifo="$E2E_TMP/$1.fifo" file="${3:-$E2E_TMP/$1.raw}" i timing=""
    rm -f "$fifo"
    # PulseAudio's pipe sink writes as fast as it is read unless told to
    # keep time; PipeWire's keeps the time of its graph anyway.
    [ "$E2E_SERVER" = pulseaudio ] && timing="use_system_clock_for_timing=yes"
    pactl load-module module-pipe-sink file="$fifo" sink_name="$name" format=s16le rate=$E2E_RATE \
        channels="$channels" $timing >/dev/null || e2e_fail "could not load the pipe sink $name"
    for i in $(seq 1 50); do
        [ -p "$fifo" ] && break
        sleep 0.1
    done
    [ -p "$fifo" ] || e2e_fail "no FIFO for the pipe sink $name"
    : >"$file"
    e2e_copy_sink_pipe "$fifo" "$file"
    echo "$file"
}

# The index of the program's stream at the sound server.
e2e_stream_index()
{
    pactl list sink-inputs | awk '/^Sink Input #/ {index_ = substr($3, 2)}
        /application.name = "Hushmere"/ {print index_; exit}'
}

# Prints the index of the program's stream at the sound server, waiting up
# to SECONDS for it to appear; fails quietly when it does not.
e2e_wait_stream_index()
{
    local i stream
    for i in $(seq 1 $(($1 * 10))); do
        stream=$(e2e_stream_index)
        [ -n "$stream" ] && echo "$stream" && return 0
        sleep 0.1
    done
    return 1
}

# The name of the sink the stream with index STREAM plays on.
e2e_stream_sink()
{
    local sink
    sink=$(pactl list short sink-inputs | awk -v s="$1" '$1 == s {print $2}')
    [ -n "$sink" ] && pactl list short sinks | awk -v i="$sink" '$1 == i {print $2}'
}

# Moves the program's stream to the sink NAME, as a desktop's sound settings
# would, and sets E2E_MOVED_AT to the time of the command the server carried
# out. PipeWire's PulseAudio service (0.3.65) now and then acknowledges a
# move from a client that has only just connected, as pactl has, without
# carrying it out (its log shows the request, WirePlumber's no new target
# for the stream; about 1 run in 8 here); the move is then asked again,
# and the test says so. PulseAudio has always carried out the first.
e2e_move_stream()
{
    local name="$1" stream attempt i
    # A move keeps the stream's index.
    stream=$(e2e_stream_index)
    [ -n "$stream" ] || e2e_fail "no stream of the program's to move"
    for attempt in 1 2 3; do
        E2E_MOVED_AT=$(e2e_now)
        pactl move-sink-input "$stream" "$name" || e2e_fail "the server refused to move the stream to $name"
        for i in $(seq 1 10); do
            [ "$(e2e_stream_sink "$stream")" = "$name" ] && return 0
            sleep 0.05
        done
        e2e_log "the server acknowledged the move to $name but the stream is still on $(e2e_stream_sink "$stream"); asking again"
    done
    e2e_fail "the stream was not moved to $name after three requests"
}

# Keeps both cores busy for SECONDS with two processes that only spin.
e2e_busy_cores()
{
    local i
    for i in 1 2; do
        timeout "$1" sh -c 'while :; do :; done' &
        e2e_track $!
    done
}

# Fails when the recording holds a dropout between FROM and TO (seconds): a
# run of exact digital silence of 5 ms or more that cuts a sound off, which a
# sound server writes only when the stream it plays runs dry. Call it only
# for stretches in which something plays.
# "WALL RAW": the wall-clock time and the raw monotonic clock's seconds
# modulo 100000, the clock of stall_witness's and PipeWire's stamps.
e2e_clocks()
{
    /usr/bin/python3 -c 'import time; print(time.time(), time.clock_gettime(time.CLOCK_MONOTONIC_RAW) % 100000)'
}

# The longest time (ms) for which stall_witness saw the whole machine stand
# still since the wall-clock time SINCE; 0 when it never did.
e2e_longest_stop_since()
{
    awk -v clocks="$(e2e_clocks)" -v since="$1" '
        BEGIN { split(clocks, c, " "); limit = c[1] - since; longest = 0 }
        { ago = c[2] - $1; if (ago < 0) ago += 100000; if (ago - $2 / 1000 <= limit && $2 > longest) longest = $2 }
        END { print longest }' "$E2E_TMP/stall-witness.log"
}

# The program asks for 600 ms with 200 ms refills, so the server holds at
# least the target less a refill, 400 ms; pipewire-pulse keeps part of that
# back (372 ms at the least, measured). A whole-machine stop shorter than
# this one leaves the stream something to play; the 70 ms between are for a
# refill that other busy processes hold up.
E2E_HOST_STOP_MS=300

# What PipeWire's PulseAudio service reported about the program's stream
# since the wall-clock time SINCE, each underflow (the server found the
# stream empty when the graph wanted more) on a line of its own:
#   host LATE_MS AGO   within 0.25 s after stall_witness saw the whole machine
#                      stand still for LATE_MS >= E2E_HOST_STOP_MS, near the
#                      least the server holds for the stream: a stop that
#                      long starves any client, as the graph makes up for
#                      the lost time at once when the machine resumes
#   program AGO        any other underflow: the program fell behind
# AGO is how many seconds before now the server reported it. The server
# stamps its log, as the witness does, with the raw monotonic clock's
# seconds modulo 100000.
e2e_pipewire_underflows()
{
    local clocks
    clocks=$(e2e_clocks)
    sed -n 's/^\[I\]\[\([0-9.]*\)\].*\[Hushmere\]: UNDERFLOW.*/\1/p' "$E2E_PW_DIR/pipewire-pulse.log" |
        awk -v clocks="$clocks" -v since="$1" -v witness="$E2E_TMP/stall-witness.log" -v shortest="$E2E_HOST_STOP_MS" '
            function ago(t) { t = now - t; return t < 0 ? t + 100000 : t }
            BEGIN {
                split(clocks, c, " "); now = c[2]; limit = c[1] - since
                while ((getline line < witness) > 0) {
                    split(line, w, " ")
                    if (w[2] >= shortest) { stops++; resumed[stops] = ago(w[1]) - w[2] / 1000; late[stops] = w[2] }
                }
            }
            {
                a = ago($1)
                if (a > limit) next
                for (i = 1; i <= stops; i++)
                    if (resumed[i] - a >= -0.01 && resumed[i] - a <= 0.25) { print "host", late[i], a; next }
                print "program", a
            }'
}

# Leaves out of a list of silent runs ("POSITION LENGTH" lines) from a
# stretch that began at position FROM those that PipeWire caused, and logs
# them; the recording's position 0 was at the wall-clock time ORIGIN
# (E2E_ORIGIN unless given). Every run stays in the list when the server
# reported that the program's stream ran empty in the stretch by the
# program's own fault (e2e_pipewire_underflows); otherwise:
#   - when it did so only after the whole machine stood still for longer
#     than the sound the server holds, every run is the machine's doing;
#   - when it never did, a run of exactly one graph cycle (2048 frames at
#     48 kHz, 42.7 ms) is PipeWire's: PipeWire 0.3.65 loses such a cycle
#     here about once a minute for any client (up to five a minute with
#     both cores busy), paplay as well, whatever the client's buffer,
#     when the host stops the virtual CPUs for longer than a cycle; every
#     other run stays.
e2e_without_server_cycles()
{
    local from="$1" origin="${2:-$E2E_ORIGIN}" runs underflows
    runs=$(cat)
    if [ "${E2E_SERVER:-}" != pipewire ] || [ -z "$runs" ]; then
        [ -z "$runs" ] || echo "$runs"
        return 0
    fi
    underflows=$(e2e_pipewire_underflows "$(e2e_calc "o + f" o="$origin" f="$from")")
    if grep -q '^program' <<<"$underflows"; then
        e2e_log "the server found the program's stream empty while it played (s ago): $(awk '/^program/ {print $2}' <<<"$underflows" | tr '\n' ' ')"
        echo "$runs"
    elif [ -n "$underflows" ]; then
        e2e_log "the whole machine stood still for longer than the sound the server holds (ms, s ago): $(awk '{print $2 "," $3}' <<<"$underflows" | tr '\n' ' ')"
        e2e_log "the server found the program's stream empty just after, as it would any client's; the silent runs: $(echo $runs)"
    else
        local position length
        while read -r position length; do
            if e2e_check "l >= 0.0425 && l <= 0.0429" l="$length"; then
                e2e_log "PipeWire lost a graph cycle at $position s ($length s) with the program's stream full, as it does for any client here"
            else
                echo "$position $length"
            fi
        done <<<"$runs"
    fi
}

e2e_expect_no_dropouts()
{
    local runs
    runs=$(e2e_probe dropouts "$1" "$2" 5) || e2e_fail "cannot read the recording for dropouts"
    runs=$(e2e_without_server_cycles "$1" <<<"$runs")
    [ -z "$runs" ] || e2e_fail "dropouts while sound played between $1 and $2 s (position, length in s): $(echo $runs)"
    e2e_log "no dropout between $1 and $2 s"
}

# Prints where sound is first heard in the recording after FROM, a moment
# before which all was silent (a press that starts the first sound): the end
# of the run of exact digital silence FROM falls in, or FROM itself when
# sound plays there already. Fails when all is silent up to TO. A dropout
# check that starts there starts in sound, as it must. A sound stopped just
# before FROM can still be playing at FROM in the recording, its silence
# still to come (a stop lands up to a sink block, 21.3 ms, from its key's
# place, a request over the bus later still): press after it has long
# stopped.
e2e_heard_from()
{
    local from="$1" to="$2" first at length
    first=$(e2e_probe dropouts "$from" "$to" 1 -200) || e2e_fail "cannot read the recording"
    first=$(head -n 1 <<<"$first")
    read -r at length <<<"$first"
    if [ -z "$first" ] || e2e_check "a > f + 0.0001" a="$at" f="$from"; then
        echo "$from"
        return 0
    fi
    e2e_check "a + l < t - 0.0001" a="$at" l="$length" t="$to" || e2e_fail "nothing heard between $from and $to s"
    e2e_calc "a + l" a="$at" l="$length"
}

# The dropout check for a stretch that a press starts from silence, at
# STARTED, and a stop that leaves nothing playing ends, at STOPPED: from the
# first sound after STARTED to 50 ms before STOPPED, as that stop cuts the
# sound off at once.
e2e_expect_no_dropouts_while_playing()
{
    local from to
    to=$(e2e_calc "s - 0.05" s="$2")
    from=$(e2e_heard_from "$1" "$to") || exit 1
    e2e_expect_no_dropouts "$from" "$to"
}

# Starts openbox on the test's X server with its stock settings (a private
# HOME, so nothing of the user's own applies), and waits until it manages
# windows: it has announced itself on the root window.
e2e_start_window_manager()
{
    e2e_need openbox xprop
    local dir="$E2E_TMP/openbox" i
    mkdir -p "$dir"
    HOME="$dir" XDG_CONFIG_HOME="$dir" openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    e2e_track $!
    for i in $(seq 1 50); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
            e2e_log "window manager openbox running"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "openbox did not start: $(cat "$dir/openbox.log")"
}

# Prints a window's frame extents from the window manager as
# "LEFT RIGHT TOP BOTTOM", waiting up to 5 s for them; fails without them.
e2e_frame_extents()
{
    local id="$1" i extents
    for i in $(seq 1 50); do
        extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
        if [ -n "$extents" ]; then
            echo "$extents"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Starts the accessibility bus of AT-SPI on the test's session bus (start
# e2e_start_session_bus first) and switches accessibility on there, as a
# screen reader does when it starts: programs started afterwards serve their
# accessible tree. The launcher takes its bus and registry down with it.
e2e_start_accessibility_bus()
{
    local launcher=/usr/libexec/at-spi-bus-launcher i
    [ -x "$launcher" ] || e2e_fail "at-spi2-core is not installed (run scripts/setup.sh)"
    /usr/bin/python3 -c "import pyatspi" 2>/dev/null || e2e_fail "python3-pyatspi is not installed (run scripts/setup.sh)"
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || e2e_fail "start the session bus before the accessibility bus"
    e2e_need dbus-send
    "$launcher" --launch-immediately >"$E2E_TMP/at-spi-bus.log" 2>&1 &
    e2e_track $!
    for i in $(seq 1 50); do
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"; then
            dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
                org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
                variant:boolean:true >/dev/null || e2e_fail "could not switch accessibility on"
            e2e_log "accessibility bus running"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "the accessibility bus did not start: $(cat "$E2E_TMP/at-spi-bus.log")"
}

# Waits up to SECONDS (default 3) until the program shows a push button
# named NAME, read over AT-SPI as a screen reader would (start
# e2e_start_accessibility_bus before the program); fails with WHAT and the
# buttons it found otherwise. The alarm button's name is its caption.
e2e_expect_button()
{
    local name="$1" what="$2" seconds="${3:-3}" seen
    seen=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/push_buttons.py" "$name" "$seconds" 2>&1) ||
        e2e_fail "$what: no button '$name' among: $(echo "$seen" | tr '\n' '|')"
    e2e_log "$what: button '$name'"
}

# --- The desktop's notifications, shown by dunst -----------------------------
# dunst on the test's X server and session bus (start both first), with a
# configuration of the test's own: critical notifications stay until they
# are closed, and its context menu, which lists every action of the
# notifications shown, is a script that picks the action labelled as the
# file E2E_DUNST_DIR/pick says and writes the menu into E2E_DUNST_DIR/menu.
# dbus-monitor writes every call and signal of the notification interface
# into E2E_NOTIFICATIONS_LOG.

E2E_DUNST_DIR=""
E2E_NOTIFICATIONS_LOG=""

e2e_start_notification_server()
{
    e2e_need dunst dunstctl dbus-monitor
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || e2e_fail "start the session bus before dunst"
    E2E_DUNST_DIR="$E2E_TMP/dunst"
    mkdir -p "$E2E_DUNST_DIR/home"
    : >"$E2E_DUNST_DIR/pick"
    : >"$E2E_DUNST_DIR/menu"
    cat >"$E2E_DUNST_DIR/menu.sh" <<SCRIPT
#!/bin/sh
# Each line: #LABEL (SUMMARY) [ID,KEY]
menu=\$(cat)
printf '%s\\n--\\n' "\$menu" >>"$E2E_DUNST_DIR/menu"
printf '%s\\n' "\$menu" | grep -m 1 -F "#\$(cat "$E2E_DUNST_DIR/pick") ("
SCRIPT
    chmod +x "$E2E_DUNST_DIR/menu.sh"
    cat >"$E2E_DUNST_DIR/dunstrc" <<CONF
[global]
    dmenu = $E2E_DUNST_DIR/menu.sh
[urgency_critical]
    timeout = 0
CONF
    E2E_NOTIFICATIONS_LOG="$E2E_TMP/notifications.log"
    dbus-monitor --session "interface='org.freedesktop.Notifications'" >"$E2E_NOTIFICATIONS_LOG" 2>&1 &
    e2e_track $!
    HOME="$E2E_DUNST_DIR/home" XDG_CONFIG_HOME="$E2E_DUNST_DIR/home" \
        dunst -config "$E2E_DUNST_DIR/dunstrc" >"$E2E_DUNST_DIR/dunst.log" 2>&1 &
    e2e_track $!
    local i
    for i in $(seq 1 50); do
        if dunstctl is-paused >/dev/null 2>&1; then
            e2e_log "notification server dunst running"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "dunst did not start: $(cat "$E2E_DUNST_DIR/dunst.log")"
}

# How many notifications dunst shows now.
e2e_notifications_shown() { dunstctl count displayed; }

# Waits up to 3 s until dunst shows COUNT notifications; fails with WHAT.
e2e_expect_notifications_shown()
{
    local count="$1" what="$2" shown
    shown=$(e2e_await "$count" e2e_notifications_shown) || e2e_fail "$what: $shown notifications shown, not $count"
    e2e_log "$what: $count notifications shown"
}

# The arguments of the last Notify call as dbus-monitor wrote them, one a
# line and one for each entry of the actions and of the hints, with runs of
# spaces made one ('variant byte 2').
e2e_last_notify()
{
    awk '/^method call .*member=Notify$/ {n = ""; inside = 1; next}
         /^(method call|method return|signal|error) / {if (inside) last = n; inside = 0}
         inside {gsub(/^ +/, ""); gsub(/ +/, " "); n = n $0 "\n"}
         END {if (inside) last = n; printf "%s", last}' "$E2E_NOTIFICATIONS_LOG"
}

# Picks the action labelled LABEL from dunst's context menu, as a user picks
# it with the keyboard, and sets E2E_PRESSED_AT to the recording's position
# at that moment.
e2e_choose_notification_action()
{
    local label="$1" entries sent i
    printf '%s' "$label" >"$E2E_DUNST_DIR/pick"
    entries=$(grep -c '^--$' "$E2E_DUNST_DIR/menu")
    sent=$(e2e_now)
    dunstctl context || e2e_fail "dunstctl context failed"
    E2E_PRESSED_AT=$(e2e_position "$sent")
    for i in $(seq 1 30); do
        [ "$(grep -c '^--$' "$E2E_DUNST_DIR/menu")" -gt "$entries" ] && return 0
        sleep 0.1
    done
    e2e_fail "dunst's context menu did not open: $(cat "$E2E_DUNST_DIR/dunst.log")"
}

# --- The desktop portal's inhibitor, played by a stand-in -------------------
# tests/e2e/portal_stand_in.py on the test's session bus (start that first)
# records every Inhibit call, every Close of its request and every refusal
# in $E2E_PORTAL_LOG. Its argument, the mode, makes it the older
# org.freedesktop.PowerManagement.Inhibit instead (power-management), a
# portal that answers late (slow-portal) or closes late (slow-close), or
# one that refuses, beside the older service (refusing-early,
# refusing-late); the stand-in's header says more.

E2E_PORTAL_LOG=""

e2e_start_portal_stand_in()
{
    local mode="${1:-portal}"
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || e2e_fail "start the session bus before the portal stand-in"
    E2E_PORTAL_LOG="$E2E_TMP/portal.log"
    : >"$E2E_PORTAL_LOG"
    local ready="$E2E_TMP/portal.ready"
    # Debian's dbus and gi modules belong to the system's own Python.
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/portal_stand_in.py" "$E2E_PORTAL_LOG" "$mode" \
        >"$ready" 2>"$E2E_TMP/portal.err" &
    e2e_track $!
    local i
    for i in $(seq 1 100); do
        grep -q ready "$ready" 2>/dev/null && return 0
        sleep 0.1
    done
    e2e_fail "the portal stand-in did not start: $(cat "$E2E_TMP/portal.err")"
}

# Prints the inhibitors held now, one "FLAGS REASON" line each, in the order
# they were taken.
e2e_portal_held()
{
    awk '$1 == "inhibit" {path = $2; $1 = ""; $2 = ""; held[path] = substr($0, 3); order[++n] = path}
         $1 == "close" || $1 == "refused" {delete held[$2]}
         END {for (i = 1; i <= n; i++) if (order[i] in held) print held[order[i]]}' "$E2E_PORTAL_LOG"
}

# Waits up to 3 s until the inhibitors held are exactly EXPECTED (lines as
# e2e_portal_held prints them; empty for none), and fails otherwise.
e2e_expect_portal_held()
{
    local expected="$1" what="$2" held i
    for i in $(seq 1 30); do
        held=$(e2e_portal_held)
        [ "$held" = "$expected" ] && { e2e_log "inhibitors $what: ${held:-none}"; return 0; }
        sleep 0.1
    done
    e2e_fail "inhibitors $what: '${held}', not '${expected}'; log: $(cat "$E2E_PORTAL_LOG")"
}

# --- The media controls (MPRIS), driven by playerctl -------------------------

# Waits up to 3 s until playerctl reports the player's status as STATUS.
e2e_expect_player_status()
{
    local expected="$1" status
    status=$(e2e_await "$expected" playerctl -p hushmere status) || e2e_fail "playerctl status '$status', not '$expected'"
}

# Waits up to 3 s until playerctl reads the player's volume within 0.001 of
# VOLUME (pactl's per cents are whole ones of the server's scale, which
# 1/65536 steps cannot always meet exactly).
e2e_expect_player_volume()
{
    local expected="$1" volume i
    for i in $(seq 1 30); do
        volume=$(playerctl -p hushmere volume 2>&1)
        [[ $volume =~ ^[0-9]+(\.[0-9]+)?$ ]] && e2e_check "v - e < 0.001 && e - v < 0.001" v="$volume" e="$expected" &&
            return 0
        sleep 0.1
    done
    e2e_fail "playerctl volume '$volume', not $expected"
}

# The volume of the program's stream at the sound server as pactl shows it,
# on one line: each channel's per cent, then "muted" when it is muted
# ("50% 50%", "30% 30% muted"); nothing while there is no stream.
e2e_stream_volume()
{
    LC_ALL=C pactl list sink-inputs | awk '
        /^Sink Input #/ {volume = ""; mute = ""}
        /^[ \t]*Mute: yes/ {mute = " muted"}
        /^[ \t]*Volume:/ {for (i = 2; i <= NF; i++) if ($i ~ /%$/) volume = volume (volume == "" ? "" : " ") $i}
        /application.name = "Hushmere"/ {print volume mute; exit}'
}

# Waits up to 3 s until e2e_stream_volume prints EXPECTED; fails with WHAT.
e2e_expect_stream_volume()
{
    local expected="$1" what="$2" volume
    volume=$(e2e_await "$expected" e2e_stream_volume) || e2e_fail "$what: the stream is at '$volume', not '$expected'"
    e2e_log "$what: the stream is at $volume"
}

# Sends COUNT calls of the player's METHOD (Play, Pause, PlayPause, Stop)
# evenly over SECONDS, none waiting for the answer of the one before, as a
# held media key does, and sets E2E_BURST_END to the wall-clock time of the
# last.
e2e_media_request_burst()
{
    E2E_BURST_END=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/media_request_burst.py" "$1" "$2" "$3") ||
        e2e_fail "could not send $2 $1 calls"
}

# --- What the program costs --------------------------------------------------

# The CPU time (user and system) process PID has used, in clock ticks.
e2e_cpu_ticks()
{
    # The fields after the command's name in parentheses: the state is the
    # first, user and system time the 12th and 13th.
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

# The share of one core, in per cent, that process PID uses over the next
# SECONDS of wall-clock time.
e2e_cpu_percent()
{
    local pid="$1" seconds="$2" before after from to
    from=$(e2e_now)
    before=$(e2e_cpu_ticks "$pid") || e2e_fail "process $pid is gone"
    sleep "$seconds"
    to=$(e2e_now)
    after=$(e2e_cpu_ticks "$pid") || e2e_fail "process $pid is gone"
    e2e_calc "100 * (a - b) / h / (t - f)" a="$after" b="$before" h="$(getconf CLK_TCK)" t="$to" f="$from"
}

# --- The window manager's urgency mark ---------------------------------------

# Succeeds when window WIN carries the urgency hint in WM_HINTS or
# _NET_WM_STATE_DEMANDS_ATTENTION in _NET_WM_STATE.
e2e_window_urgent()
{
    xprop -id "$1" WM_HINTS _NET_WM_STATE 2>/dev/null | grep -q 'urgency hint bit is set\|_NET_WM_STATE_DEMANDS_ATTENTION'
}

# --- The sleep timer --------------------------------------------------------
# The program's window menu holds the sleep timer's submenu: "Off", the
# times "15 minutes" to "2 hours", and while a timer runs "15 minutes more"
# and a line saying when the sounds stop.

# Makes e2e_start_hushmere start the test build hushmere_fast_sleep, in
# which a minute of the sleep timer (its times, its lengthening, its
# five-minute fade) lasts MS milliseconds instead, so that a test hears a
# timer to its end; the return to full level after a fade cut short keeps
# its own second.
e2e_fast_sleep_timer()
{
    [ -x "${HUSHMERE_FAST_SLEEP:-}" ] || e2e_fail "HUSHMERE_FAST_SLEEP does not name the test build"
    HUSHMERE="$HUSHMERE_FAST_SLEEP"
    export HUSHMERE_SLEEP_MINUTE_MS="$1"
}

# Chooses an entry of the sleep timer's submenu from the keyboard, in the
# window that has the focus: Shift+F10 opens the window's menu, Down and
# Right open the submenu on "Off", and Return takes the entry STEPS below
# it (1 to 6 the times from 15 minutes to 2 hours, 7 "15 minutes more"
# while a timer runs). Sets E2E_PRESSED_AT to the Return's place in the
# recording (e2e_press).
e2e_choose_sleep_entry()
{
    xdotool key shift+F10 || e2e_fail "could not type Shift+F10"
    sleep 0.2
    xdotool key Down Right || e2e_fail "could not open the sleep timer's submenu"
    sleep 0.2
    e2e_repeat_key Down "$1"
    e2e_press Return
}

# Opens the window menu the way given (click X Y, or key KEYS...: as for
# sleep_menu_reader.py) and reads its sleep timer submenu over AT-SPI as a
# screen reader does (start e2e_start_accessibility_bus before the
# program); leaves the submenu open on "Off". Sets E2E_SLEEP_MENU to what
# the reader printed: "shown", "menu", "entry" and "reached" lines.
e2e_read_sleep_menu()
{
    E2E_SLEEP_MENU=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/sleep_menu_reader.py" "$E2E_WINDOW" "$@" 2>&1) ||
        e2e_fail "the sleep timer's submenu did not open with $*: $E2E_SLEEP_MENU"
}

# --- The alarm --------------------------------------------------------------
# Types an alarm time into the hour and minute fields and switches the alarm
# on, from the keyboard, with row 1's list holding the focus (as at start),
# or from wherever the keys TO_HOUR (default "shift+Tab shift+Tab") take the
# focus to the hour field: the next minute, or the one after when the
# minute turns within LEAD seconds (default 15). Sets E2E_ALARM_TURN (the
# moment, in seconds since the epoch, at which the alarm's minute begins; it
# rings on the clock's tick one second later) and E2E_ALARM_TEXT (HH:MM).
# The focus ends on the alarm button.
e2e_switch_alarm_on_ahead()
{
    local lead="${1:-15}" to_hour="${2:-shift+Tab shift+Tab}" now ahead=1 hour minute
    now=$(date +%s)
    [ $((60 - now % 60)) -lt "$lead" ] && ahead=2
    E2E_ALARM_TURN=$((now - now % 60 + 60 * ahead))
    hour=$(date -d "@$E2E_ALARM_TURN" +%H)
    minute=$(date -d "@$E2E_ALARM_TURN" +%M)
    E2E_ALARM_TEXT="$hour:$minute"
    e2e_log "now $(date -d "@$now" +%T); alarm set to $E2E_ALARM_TEXT"
    # Going backwards from row 1's list, the minute field is last in the Tab
    # order, the hour field before it, the alarm button before both.
    # shellcheck disable=SC2086
    xdotool key $to_hour ctrl+a || e2e_fail "could not reach the hour field"
    xdotool type --delay 30 "$((10#$hour))" || e2e_fail "could not type the hour"
    xdotool key Tab ctrl+a || e2e_fail "could not reach the minute field"
    xdotool type --delay 30 "$((10#$minute))" || e2e_fail "could not type the minute"
    xdotool key shift+Tab shift+Tab space || e2e_fail "could not press the alarm button"
}

# Times the moment a key press or click makes the recording sound or fall
# silent, by watching the recording grow (every 2 ms, in recording_probe):
# the figure is when the sound reached the file, or when it would have
# reached it had the copier of the sink's pipe and the watcher not been
# kept from a processor meanwhile, whichever is sooner (recording_watch.h).
# Start it with e2e_watch_level ABOVE|BELOW DB just
# before the press, then run the press as
#     sent=$(e2e_now); xdotool ...
# and collect the delay (seconds from SENT) into E2E_DELAY with
# e2e_watched_delay SENT, called directly, not inside $(...): only this
# shell can wait for the watcher.
e2e_watch_level()
{
    local direction
    direction=$(echo "$1" | tr '[:upper:]' '[:lower:]')
    "$RECORDING_PROBE" await "$E2E_RECORDING" "$direction" "$2" 5 >"$E2E_TMP/watched" &
    E2E_WATCH_PID=$!
    # Let it take the recording's length before the press.
    sleep 0.05
}

e2e_watched_delay()
{
    wait "$E2E_WATCH_PID" || e2e_fail "the recording did not change within 5 s"
    E2E_DELAY=$(e2e_calc "w - s" w="$(cat "$E2E_TMP/watched")" s="$1")
}

# --- A screen reader: Orca, speaking into a file -----------------------------
# Orca as Debian ships it, with settings of its own in the test's folder,
# speaking through a private speech-dispatcher whose one output module
# writes each utterance as a line of $E2E_SPOKEN instead of sounding it:
# what the file holds is what a user would have heard, in order. An
# utterance cut short by the next one may be missing, as it would be half
# heard. Start the X server, the session bus and the accessibility bus
# first, then Orca, then the program.

E2E_SPOKEN=""

# Starts speech-dispatcher on a socket in the test's folder and exports
# SPEECHD_ADDRESS, where Orca's speech client finds it.
e2e_start_speech_to_file()
{
    e2e_need speech-dispatcher
    local dir="$E2E_TMP/orca"
    mkdir -p "$dir/speech/modules" "$dir/home" "$dir/runtime"
    chmod 700 "$dir/runtime"
    E2E_SPOKEN="$dir/spoken.log"
    : >"$E2E_SPOKEN"
    # The generic module runs the command for each utterance, the text in
    # place of $DATA within single quotes; with no delimiters it splits an
    # utterance only at a blank line. libao's null driver (in the private
    # HOME) is the audio output, so nothing could ever reach a sound card.
    cat >"$dir/speech/speechd.conf" <<CONF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
DefaultLanguage "en"
AudioOutputMethod "libao"
LogLevel 3
CONF
    cat >"$dir/speech/modules/file.conf" <<CONF
GenericExecuteSynth "{ printf %s \'\$DATA\'; echo; } >> $E2E_SPOKEN"
GenericMaxChunkLength 100000
GenericDelimiters ""
AddVoice "en" "MALE1" "file"
GenericLanguage "en" "english" "utf-8"
CONF
    echo "default_driver=null" >"$dir/home/.libao"
    HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_CACHE_HOME="$dir/home/.cache" \
        XDG_RUNTIME_DIR="$dir/runtime" \
        speech-dispatcher --run-single --timeout 0 --config-dir "$dir/speech" \
        --communication-method unix_socket --socket-path "$dir/speechd.sock" \
        --pid-file "$dir/speechd.pid" --log-dir "$dir" >"$dir/speechd-out.log" 2>&1 &
    e2e_track $!
    export SPEECHD_ADDRESS="unix_socket:$dir/speechd.sock"
    local i
    for i in $(seq 1 50); do
        [ -S "$dir/speechd.sock" ] && return 0
        sleep 0.1
    done
    e2e_fail "speech-dispatcher did not start: $(cat "$dir/speechd-out.log")"
}

# Starts Orca speaking into $E2E_SPOKEN (starting the speech first) and
# waits until it says it is on. Orca runs as one instance per user and its
# --replace kills every other Orca of the user on the machine; in a PID
# namespace of its own it sees no other, so that tests can run side by side.
# Its debug log stays with the artefacts when the test fails.
e2e_start_orca()
{
    e2e_need orca
    [ -n "$E2E_SPOKEN" ] || e2e_start_speech_to_file
    local dir="$E2E_TMP/orca" apart=() mark
    if unshare --map-current-user --pid --mount-proc --kill-child true 2>/dev/null; then
        apart=(unshare --map-current-user --pid --mount-proc --kill-child)
    else
        e2e_log "no PID namespace here: Orca runs only if no other Orca of this user does"
    fi
    mark=$(e2e_spoken_mark)
    HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share" \
        XDG_CACHE_HOME="$dir/home/.cache" XDG_RUNTIME_DIR="$dir/runtime" GSETTINGS_BACKEND=memory \
        "${apart[@]}" orca --user-prefs "$dir/prefs" --disable braille --disable braille-monitor \
        --debug-file "$dir/orca-debug.log" >"$dir/orca-out.log" 2>&1 &
    e2e_track $!
    e2e_expect_spoken "$mark" "Screen reader on" 60
    e2e_log "Orca is speaking"
}

# A place in what was spoken; e2e_spoken_since and e2e_expect_spoken read
# from there on.
e2e_spoken_mark() { stat -c %s "$E2E_SPOKEN"; }

# What was spoken since MARK, on one line, each run of blanks as one space.
e2e_spoken_since()
{
    tail -c +$(($1 + 1)) "$E2E_SPOKEN" | tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//'
}

# Waits up to SECONDS (default 10) until TEXT was spoken since MARK; fails
# with what was spoken instead.
e2e_expect_spoken()
{
    local mark="$1" text="$2" seconds="${3:-10}" i
    for i in $(seq 1 $((seconds * 10))); do
        e2e_spoken_since "$mark" | grep -qF -- "$text" && return 0
        sleep 0.1
    done
    e2e_fail "Orca did not say '$text' within $seconds s; it said: '$(e2e_spoken_since "$mark")'"
}

# Types KEYS and prints what Orca says then: everything spoken from the keys
# on until it has been quiet for half a second (up to 10 s); fails when it
# says nothing.
e2e_spoken_after_keys()
{
    local mark said="" quiet=0 now i
    mark=$(e2e_spoken_mark)
    xdotool key "$@" || e2e_fail "could not type $*"
    for i in $(seq 1 100); do
        sleep 0.1
        now=$(e2e_spoken_since "$mark")
        if [ -n "$now" ] && [ "$now" = "$said" ]; then
            quiet=$((quiet + 1))
            [ $quiet -ge 5 ] && break
        else
            quiet=0
        fi
        said="$now"
    done
    [ -n "$said" ] || e2e_fail "Orca said nothing after $*"
    echo "$said"
}

# The processor time, in ticks of the kernel's clock, that the whole machine
# has spent busy (stolen by the host included) and that the program has,
# both counted since boot: "MACHINE PROGRAM".
e2e_cpu_ticks()
{
    local program=0
    [ -r "/proc/$E2E_HUSHMERE_PID/stat" ] &&
        program=$(sed 's/.*) //' "/proc/$E2E_HUSHMERE_PID/stat" | awk '{print $12 + $13}')
    awk -v program="$program" '$1 == "cpu" {print $2 + $3 + $4 + $7 + $8 + $9, program; exit}' /proc/stat
}

# How many of the machine's cores other work took on average between two
# readings of e2e_cpu_ticks, FROM and TO, SECONDS apart.
e2e_others_cores()
{
    awk -v from="$1" -v to="$2" -v s="$3" -v hz="$(getconf CLK_TCK)" 'BEGIN {
        split(from, a, " "); split(to, b, " ")
        printf "%.2f\n", (s > 0 ? ((b[1] - a[1]) - (b[2] - a[2])) / hz / s : 0) }'
}

# Does WHAT by the command DO and fails unless the recording comes ABOVE or
# BELOW a level of DB within SECONDS, found by watching the recording grow.
# A change that took longer is measured again, after the command UNDO takes
# it back, up to three times, when nothing could have been faster: the whole
# machine stood still meanwhile for at least as long as the change took over
# SECONDS, or other work kept at least half a core busy meanwhile, so that a
# change computed on the press (a generated sound) waited for the processor.
# When every attempt met other work so, the bound cannot be told on this
# machine just now: that is logged, not failed on. Sets E2E_CHANGED_AT to the
# wall-clock moment of the change that counted and E2E_DELAY to its delay.
# Needs the stall witness of e2e_start_sound_server.
e2e_expect_change_within()
{
    local what="$1" direction="$2" db="$3" seconds="$4" do="$5" undo="$6" sent attempt stop before after others
    local crowded=0
    for attempt in 1 2 3; do
        e2e_watch_level "$direction" "$db"
        before=$(e2e_cpu_ticks)
        sent=$(e2e_now)
        $do || e2e_fail "could not do $what"
        e2e_watched_delay "$sent"
        after=$(e2e_cpu_ticks)
        others=$(e2e_others_cores "$before" "$after" "$(e2e_calc "n - s" n="$(e2e_now)" s="$sent")")
        e2e_log "$what: the recording came $direction $db dB $E2E_DELAY s later (other work: $others cores)"
        E2E_CHANGED_AT=$sent
        e2e_check "d <= s" d="$E2E_DELAY" s="$seconds" && return 0
        stop=$(e2e_longest_stop_since "$sent")
        if e2e_check "t >= 1000 * (d - s)" t="$stop" d="$E2E_DELAY" s="$seconds"; then
            e2e_log "the whole machine stood still for $stop ms meanwhile"
        elif e2e_check "o >= 0.5" o="$others"; then
            e2e_log "other work kept $others cores busy meanwhile"
            crowded=$((crowded + 1))
        else
            break
        fi
        [ "$attempt" -lt 3 ] || break
        e2e_log "measuring again"
        $undo || e2e_fail "could not take back $what"
        sleep 1
    done
    if [ "$crowded" -eq 3 ]; then
        e2e_log "$what: other work crowded every attempt; the bound of $seconds s cannot be told now"
        return 0
    fi
    e2e_fail "$what took $E2E_DELAY s to be heard, not within $seconds s"
}
