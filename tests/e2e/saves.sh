#!/usr/bin/env bash
# However the game ends, the player's work is kept: a valve built more than the autosave interval
# before a SIGKILL is back after a restart, with the position; SIGTERM and SIGINT right after an
# edit end the game as closing the window does, with status 0 and the edit saved; a second signal
# during that shutdown ends the game at once.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
valve=$'\e[41m\e[37mReclaimed: Acid Block\e[0m'
reclaimed=$'\e[41m\e[37mReclaimed: '
manifested=$'\e[41m\e[37mManifested fresh air!\e[0m'
VALVE_ID=32 # the valve's byte in a chunk file; no terrain holds valves

# Number of valve bytes in all the chunk files.
saved_valves() {
    cat "$E2E_SCRATCH"/saves/*.chunk 2>/dev/null | od -An -v -tu1 | tr -s ' ' '\n' |
        grep -c -x "$VALVE_ID" || true
}

saved_position() { head -n 1 "$E2E_SCRATCH/playerdata.txt" 2>/dev/null; }
saved_hand() { sed -n 2p "$E2E_SCRATCH/playerdata.txt" 2>/dev/null; }
valve_on_disk() { [ "$(saved_valves)" -ge 1 ]; }

# Waits for the end of loading and the landing.
land() {
    e2e_wait_for 'Vivuzozove spawned!' 5 60
    e2e_settle 45
}

# e2e_signal NAME: sends the signal and waits for the game to end.
e2e_signal() {
    kill -s "$1" "$E2E_PID"
    e2e_wait_exit 30
}

# Run 1: pick a block up from under the feet and put it back, build a valve on the ground ahead
# in creative mode, see it reach the disk within the autosave interval, and kill the game as a
# crash would.
e2e_start
e2e_find_window
land
e2e_pick_up "$reclaimed"
e2e_put_back "$manifested"
e2e_key_expect c 'Creative mode: true'
e2e_build 2 'Acid Block'
built_aim="$E2E_YAW $E2E_PITCH"
e2e_report_position
built_at=$E2E_POSITION
e2e_poll 3 valve_on_disk || e2e_fail "the valve was not on disk 3 s after it was built"
sleep 1
e2e_signal KILL
[ "$E2E_STATUS" = 137 ] || e2e_fail "SIGKILL gave status $E2E_STATUS"
[ "$(saved_position)" = "$built_at" ] ||
    e2e_fail "playerdata.txt holds '$(saved_position)' after the kill, the player stood at $built_at"
# A kill in the middle of a write may leave its temporary, which the next start removes.
ls "$E2E_SCRATCH"/saves | grep -v -q -E '^-?[0-9]+_-?[0-9]+\.chunk(\.tmp)?$' &&
    e2e_fail "the kill left other files in saves/: $(ls "$E2E_SCRATCH"/saves | head -n 5)"

# Run 2: the position and the valve are back. Pick the valve up and send SIGTERM at once.
e2e_start
e2e_find_window
e2e_report_position
[ "$E2E_POSITION" = "$built_at" ] || e2e_fail "restarted at $E2E_POSITION after the kill, saved at $built_at"
land
e2e_act_aimed "$reclaimed" "$built_aim"
[ "$(grep -a -F "$reclaimed" "$E2E_OUT" | tail -n 1)" = "$valve" ] ||
    e2e_fail "after the kill the block ahead is not the valve: $(grep -a -F "$reclaimed" "$E2E_OUT" | tail -n 1 | cat -v)"
e2e_report_position
moved_at=$E2E_POSITION
e2e_signal TERM
e2e_expect_status 0
e2e_expect_stderr_clean
[ "$(saved_valves)" = 0 ] || e2e_fail "the valve picked up just before SIGTERM is still in a chunk file"
[ "$(saved_position)" = "$moved_at" ] || e2e_fail "SIGTERM did not save the position"
[ "$(saved_hand)" = "$VALVE_ID" ] || e2e_fail "SIGTERM did not save the valve in the hand"

# Run 3: back where SIGTERM left the player, with the valve in hand (the next tap puts it down).
# Put it down where it was and send SIGINT at once, as Ctrl-C in the terminal does.
e2e_start
e2e_find_window
e2e_report_position
[ "$E2E_POSITION" = "$moved_at" ] || e2e_fail "restarted at $E2E_POSITION after SIGTERM, saved at $moved_at"
land
# shellcheck disable=SC2086
e2e_look $built_aim
e2e_put_back "$manifested"
e2e_report_position
placed_at=$E2E_POSITION
e2e_signal INT
e2e_expect_status 0
e2e_expect_stderr_clean
[ "$(saved_valves)" -ge 1 ] || e2e_fail "the valve put down just before SIGINT is not on disk"
[ "$(saved_hand)" = 0 ] || e2e_fail "SIGINT did not save the empty hand"
[ "$(saved_position)" = "$placed_at" ] || e2e_fail "SIGINT did not save the position"

# Run 4: back where SIGINT left the player. A second signal while the first one's shutdown is
# under way ends the game at once.
e2e_start
e2e_find_window
e2e_report_position
[ "$E2E_POSITION" = "$placed_at" ] || e2e_fail "restarted at $E2E_POSITION after SIGINT, saved at $placed_at"
e2e_wait_for 'Machine recipe: ' 7 20
kill -s TERM "$E2E_PID"
kill -s HUP "$E2E_PID"
e2e_wait_exit 10
[ "$E2E_STATUS" = 129 ] || [ "$E2E_STATUS" = 143 ] ||
    e2e_fail "two signals ended the game with status $E2E_STATUS, not by the second signal"
e2e_pass
