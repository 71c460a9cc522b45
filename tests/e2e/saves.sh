#!/usr/bin/env bash
# However the game ends, the player's work is kept: a valve built more than the autosave interval
# before a SIGKILL is back after a restart, with the position; SIGTERM and SIGINT right after an
# edit end the game as closing the window does, with status 0 and the edit saved; a second signal
# during that shutdown ends the game at once.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
valve=$'\e[41m\e[37mReclaimed: Acid Block\e[0m'
reclaimed=$'\e[41m\e[37mReclaimed: '
VALVE_ID=32 # the valve's byte in a chunk file; no terrain holds valves

look_down() { e2e_drag 300 599 120; }

# Number of valve bytes in all the chunk files.
saved_valves() {
    cat "$E2E_SCRATCH"/saves/*.chunk 2>/dev/null | od -An -v -tu1 | tr -s ' ' '\n' |
        grep -c -x "$VALVE_ID" || true
}

saved_position() { head -n 1 "$E2E_SCRATCH/playerdata.txt" 2>/dev/null; }

# Waits for the end of loading and the landing, then looks at the ground ahead in creative mode.
land_and_look_down() {
    e2e_wait_for 'Vivuzozove spawned!' 5 60
    e2e_settle 45
    look_down
    e2e_key_expect c 'Creative mode: true'
}

# Starts the game, lands, builds a valve ahead and leaves the position in built_at.
built_at=""
start_and_build_valve() {
    e2e_start
    e2e_find_window
    land_and_look_down
    e2e_key 2 h
    e2e_report_position
    built_at=$E2E_POSITION
}

# e2e_signal NAME: sends the signal and waits for the game to end.
e2e_signal() {
    kill -s "$1" "$E2E_PID"
    e2e_wait_exit 30
}

# Run 1: build a valve, wait past the autosave interval, and kill the game as a crash would.
start_and_build_valve
sleep 3
e2e_signal KILL
[ "$E2E_STATUS" = 137 ] || e2e_fail "SIGKILL gave status $E2E_STATUS"
[ "$(saved_valves)" -ge 1 ] || e2e_fail "the valve built 3 s before the kill is not on disk"
[ "$(saved_position)" = "$built_at" ] ||
    e2e_fail "playerdata.txt holds '$(saved_position)' after the kill, the player stood at $built_at"
ls "$E2E_SCRATCH"/saves | grep -v -q -E '^-?[0-9]+_-?[0-9]+\.chunk$' &&
    e2e_fail "the kill left other files in saves/: $(ls "$E2E_SCRATCH"/saves | head -n 5)"

# Run 2: the position and the valve are back; break the valve and send SIGTERM at once.
e2e_start
e2e_find_window
e2e_report_position
[ "$E2E_POSITION" = "$built_at" ] || e2e_fail "restarted at $E2E_POSITION after the kill, saved at $built_at"
land_and_look_down
e2e_key 1
# On a busy machine the chunk ahead may still be on its way from the worker.
for attempt in 1 2 3 4 5 6; do
    e2e_key h
    e2e_poll 5 e2e_has_at_least "$reclaimed" 1 && break
done
[ "$(grep -a -F "$reclaimed" "$E2E_OUT" | tail -n 1)" = "$valve" ] ||
    e2e_fail "after the kill the block ahead is not the valve: $(grep -a -F "$reclaimed" "$E2E_OUT" | tail -n 1 | cat -v)"
e2e_report_position
broken_at=$E2E_POSITION
e2e_signal TERM
e2e_expect_status 0
e2e_expect_stderr_clean
[ "$(saved_valves)" = 0 ] || e2e_fail "the valve broken just before SIGTERM is still on disk"
[ "$(saved_position)" = "$broken_at" ] || e2e_fail "SIGTERM did not save the position"

# Run 3: build the valve again and send SIGINT at once, as Ctrl-C in the terminal does.
start_and_build_valve
e2e_signal INT
e2e_expect_status 0
e2e_expect_stderr_clean
[ "$(saved_valves)" -ge 1 ] || e2e_fail "the valve built just before SIGINT is not on disk"
[ "$(saved_position)" = "$built_at" ] || e2e_fail "SIGINT did not save the position"

# Run 4: a second signal while the first one's shutdown is under way ends the game at once.
e2e_start
e2e_find_window
e2e_wait_for 'Machine recipe: ' 7 20
kill -s TERM "$E2E_PID"
kill -s HUP "$E2E_PID"
e2e_wait_exit 10
[ "$E2E_STATUS" = 129 ] || [ "$E2E_STATUS" = 143 ] ||
    e2e_fail "two signals ended the game with status $E2E_STATUS, not by the second signal"
e2e_pass
