#!/usr/bin/env bash
# Caps Lock or a held Shift does not switch the controls off: with Caps Lock on the player
# walks and reports the position, with Shift held the block action still works.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
reclaimed=$'\e[41m\e[37mReclaimed: '

e2e_start
e2e_find_window
e2e_wait_for 'Vivuzozove spawned!' 5 60
e2e_settle 45
read -r _ _ z0 <<<"$E2E_POSITION"

xdotool key Caps_Lock
sleep "$E2E_KEY_GAP"
e2e_hold w 0.6
e2e_settle 30 # z, typed as Z now, still reports
read -r _ _ z1 <<<"$E2E_POSITION"
[ "$(awk -v a="$z0" -v b="$z1" 'BEGIN { print (b > a + 0.5) }')" = 1 ] ||
    e2e_fail "with Caps Lock on, w did not walk: z went from $z0 to $z1"
xdotool key Caps_Lock
sleep "$E2E_KEY_GAP"

xdotool keydown Shift_L
e2e_log "with Shift held, h (and z) must still act"
e2e_pick_up "$reclaimed"
xdotool keyup Shift_L

e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults'
e2e_pass
