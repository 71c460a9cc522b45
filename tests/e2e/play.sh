#!/usr/bin/env bash
# A short game: walk, report the position, pick a block up and put it back, build one block in
# creative mode, quit, and find position and block again after a restart in the same directory.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
reclaimed=$'\e[41m\e[37mReclaimed: '
manifested=$'\e[41m\e[37mManifested fresh air!\e[0m'
valve=$'\e[41m\e[37mReclaimed: Acid Block\e[0m'

e2e_start
e2e_find_window
e2e_wait_for 'Vivuzozove spawned!' 5 60
e2e_settle 45
landed=$E2E_POSITION
read -r x0 y0 z0 <<<"$landed"
[ "$x0 $z0" = "0 2" ] || e2e_fail "the player drifted while loading: $landed"
[ "$(awk -v y="$y0" 'BEGIN { print (y < 100 && y > 0) }')" = 1 ] ||
    e2e_fail "the player did not fall to the ground after loading: $landed"

# Walking forward goes along +z, the way the start view faces.
e2e_hold w 0.6
e2e_settle 30
read -r x1 _ z1 <<<"$E2E_POSITION"
[ "$(awk -v a="$z0" -v b="$z1" -v x="$x1" 'BEGIN { print (b > a + 0.5 && x == 0) }')" = 1 ] ||
    e2e_fail "walking with w went from $landed to $E2E_POSITION"

# Survival hand: the first action picks a block up from under the feet, the second puts it back.
e2e_pick_up "$reclaimed"
line=$(grep -a -F "$reclaimed" "$E2E_OUT" | tail -n 1)
[[ "$line" == "$reclaimed"?*$'\e[0m' ]] || e2e_fail "malformed reclaim message: $(cat -v <<<"$line")"
e2e_put_back "$manifested"

# Creative mode builds a valve on the ground ahead (nothing grows valves); it has to outlive the
# restart.
e2e_key_expect c 'Creative mode: true'
e2e_build 2 'Acid Block'
built_aim="$E2E_YAW $E2E_PITCH"
e2e_report_position
saved=$E2E_POSITION

e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults'
[ "$(head -n 1 "$E2E_SCRATCH/playerdata.txt")" = "$saved" ] ||
    e2e_fail "playerdata.txt holds '$(head -n 1 "$E2E_SCRATCH/playerdata.txt")', the player stood at $saved"
[ "$(sed -n 2p "$E2E_SCRATCH/playerdata.txt")" = 0 ] || e2e_fail "the player's hand was not saved empty"
compgen -G "$E2E_SCRATCH/saves/*.chunk" >/dev/null || e2e_fail "no chunk was saved on closing"

# Second run in the same directory: the saved place, the saved chunk, the creatures again.
e2e_start
e2e_find_window
e2e_report_position
[ "$E2E_POSITION" = "$saved" ] || e2e_fail "restarted at $E2E_POSITION, saved at $saved"
e2e_wait_for 'Vivuzozove spawned!' 5 60
[ "$(e2e_count 'Vivuzozove spawned!')" -eq 5 ] || e2e_fail "not exactly five creatures spawned"
e2e_settle 30
# The same look from the same spot meets the valve that was built before quitting.
e2e_key_expect c 'Creative mode: true'
e2e_key 1
# While the valve's chunk is still on its way, the ray passes through it and may break what lies
# beyond; the air tool keeps the hand empty, so the action is tried again until the valve answers.
e2e_act_aimed "$valve" "$built_aim"

e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean
e2e_pass
