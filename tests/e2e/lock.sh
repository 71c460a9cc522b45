#!/usr/bin/env bash
# One world, one game: a second game started on the directory of a running one prints one line,
# exits 1 and writes nothing; the first plays on and saves its edit at the close. A game killed
# with SIGKILL leaves no lock behind: the next one starts normally.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
VALVE_ID=32

saved_valves() {
    cat "$E2E_SCRATCH"/saves/*.chunk 2>/dev/null | od -An -v -tu1 | tr -s ' ' '\n' |
        grep -c -x "$VALVE_ID" || true
}

# Every file of the world with its size and modification time.
world_files() {
    (cd "$E2E_SCRATCH" && find . -path ./src -prune -o -type f ! -name 'run-*' ! -name 'second.*' \
        ! -name .display ! -name .xvfb.log -printf '%p %s %T@\n' | sort)
}

e2e_start
first=$E2E_PID
e2e_find_window
e2e_wait_for 'Machine recipe: ' 7 20
# While the world loads the player floats and nothing is edited: after the first autosave pass
# has written the player file, the files stay as they are.
e2e_poll 10 test -s "$E2E_SCRATCH/playerdata.txt" || e2e_fail "no autosave of the player file"
sleep 1
before=$(world_files)
[ "$(cat "$E2E_SCRATCH/saves/.lock")" = "$first" ] || e2e_fail "saves/.lock does not hold the pid $first"

(cd "$E2E_SCRATCH" && exec timeout 20 "$E2E_GAME") >"$E2E_SCRATCH/second.out" 2>"$E2E_SCRATCH/second.err"
second_status=$?
[ "$second_status" = 1 ] || e2e_fail "the second game ended with status $second_status, not 1"
[ "$(cat "$E2E_SCRATCH/second.err")" = "Another Orvalune (pid $first) is already playing in this directory; close it first." ] ||
    e2e_fail "the second game said: $(head -n 3 "$E2E_SCRATCH/second.err")"
[ ! -s "$E2E_SCRATCH/second.out" ] || e2e_fail "the second game printed: $(head -n 3 "$E2E_SCRATCH/second.out")"
[ "$(world_files)" = "$before" ] || e2e_fail "the second game changed files: $(diff <(echo "$before") <(world_files) | head -n 5)"
[ ! -e "$E2E_SCRATCH/screenshots" ] || e2e_fail "a screenshots directory appeared"

# The first game plays on: a valve built in creative mode is on disk after its close.
e2e_alive || e2e_fail "the first game ended"
e2e_wait_for 'Vivuzozove spawned!' 5 60
e2e_settle 45
e2e_key_expect c 'Creative mode: true'
e2e_build 2 'Acid Block'
e2e_close
e2e_expect_status 0
[ "$(saved_valves)" -ge 1 ] || e2e_fail "the first game's valve is not on disk after its close"

# A game killed with SIGKILL does not block the next one.
e2e_start
e2e_find_window
e2e_wait_for 'Machine recipe: ' 7 20
kill -s KILL "$E2E_PID"
e2e_wait_exit 10
e2e_start
e2e_find_window
e2e_wait_for 'Machine recipe: ' 7 20
[ "$(cat "$E2E_SCRATCH/saves/.lock")" = "$E2E_PID" ] || e2e_fail "the lock was not taken over after the kill"
e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean
e2e_pass
