#!/bin/bash
# A media key held down: with five rows of brown noise playing, bursts of
# PlayPause calls from the session bus, 400 and then 401 in 0.85 s (what
# autorepeat sends while a key is held for about 15 s). After each burst
# `playerctl status` is answered within 0.5 s, the program is idle again
# 2 s after the last call (over the next second it uses no more than
# 10 points of one core above what it used while just playing: one
# regeneration of the five noises costs some 200 ms of CPU, so any in that
# second shows, while the clock's tick and the mix stay far below), and the
# status is what the parity of the burst asks for: Playing after 400,
# Paused after 401.
. "$(dirname "$0")/harness.sh"
e2e_begin
e2e_need playerctl
e2e_start_session_bus
e2e_start_program
win=$E2E_WINDOW
pid=$E2E_HUSHMERE_PID

# Every row's list starts on "Generate Brown Noise".
for r in 1 2 3 4 5; do
    e2e_click "$win" "$E2E_PLAY_X" "$(e2e_row_middle "$r")"
done
e2e_expect_player_status Playing
sleep 1
playing=$(e2e_cpu_percent "$pid" 1)
e2e_log "five rows of brown noise playing: $playing % of one core"

for burst in "400 Playing" "401 Paused"; do
    read -r count expected <<<"$burst"
    ticks=$(e2e_cpu_ticks "$pid")
    e2e_media_request_burst PlayPause "$count" 0.85
    status=$(playerctl -p hushmere status 2>&1)
    answered=$(e2e_calc "n - e" n="$(e2e_now)" e="$E2E_BURST_END")
    e2e_log "$count PlayPause: status '$status' answered $answered s after the last call"
    e2e_check "a <= 0.5" a="$answered" || e2e_fail "status answered $answered s after $count PlayPause calls"
    e2e_sleep_until "$(e2e_calc "e + 2" e="$E2E_BURST_END")"
    e2e_log "$count PlayPause: $(e2e_calc "(t - b) / h" t="$(e2e_cpu_ticks "$pid")" b="$ticks" h="$(getconf CLK_TCK)") s of CPU from the first call to 2 s after the last"
    after=$(e2e_cpu_percent "$pid" 1)
    e2e_log "$count PlayPause: $after % of one core from 2 s to 3 s after the last call"
    e2e_check "a <= p + 10" a="$after" p="$playing" ||
        e2e_fail "still busy 2 s after $count PlayPause calls: $after % of one core (playing: $playing %)"
    status=$(playerctl -p hushmere status 2>&1)
    [ "$status" = "$expected" ] || e2e_fail "status '$status' after $count PlayPause calls, not '$expected'"
done

e2e_close_and_expect_exit "$win" 5
e2e_log "a held media key: answered at once, idle soon after, and the last request's state: ok"
