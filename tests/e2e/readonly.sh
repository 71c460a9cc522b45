#!/usr/bin/env bash
# saves/ is read-only (a bind mount in the game's own mount namespace): a failed save is reported
# while the game runs, within a few seconds of the edit, and the close ends with one summary line
# after the per-file lines and status 1. Skipped where mounts are not allowed.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
reclaimed=$'\e[41m\e[37mReclaimed: '

if ! unshare -m true 2>/dev/null; then
    e2e_log "SKIP: no mount namespace here (needs root or user namespaces)"
    exit 0
fi
mkdir "$E2E_SCRATCH/saves"
E2E_LAUNCHER=(unshare -m sh -c 'mount --bind saves saves && mount -o remount,bind,ro saves &&
    exec "$@"' sh)

e2e_start
e2e_find_window
e2e_wait_for 'Vivuzozove spawned!' 5 60
e2e_settle 45
e2e_pick_up "$reclaimed"
# The autosave comes within a second and the writer reports at once; the creatures may have
# changed a chunk even earlier.
e2e_poll 3 grep -q -F 'Could not save saves/' "$E2E_ERR" ||
    e2e_fail "no save failure reported within 3 s of the edit"
grep -q -F 'Read-only file system' "$E2E_ERR" || e2e_fail "the failure does not give the reason"
e2e_alive || e2e_fail "the game ended on a failed save"

e2e_close
e2e_expect_status 1
summary=$(tail -n 1 "$E2E_ERR")
# The picked-up block changed a chunk: its loss is counted apart from the unchanged ones.
[[ "$summary" =~ ^[0-9]+\ changed\ chunks?\ could\ not\ be\ saved\ \(your\ last\ edits\ in\ (it|them)\ are\ lost\)(,\ nor\ [0-9]+\ unchanged\ ones?)?\;\ the\ first\ failure:\ saves/-?[0-9]+_-?[0-9]+\.chunk:\ Read-only\ file\ system$ ]] ||
    e2e_fail "the last line is not the summary: $summary"
failed=$(grep -c -E '^Could not save saves/.*: Read-only file system$' "$E2E_ERR")
[ "$failed" -ge 2 ] || e2e_fail "expected per-file lines during play and at the close, got $failed"
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults' \
    'Could not save saves/-?[0-9]+_-?[0-9]+\.chunk: Read-only file system' \
    '[0-9]+ changed chunks? could not be saved .*; the first failure: .*'
# The player file lives beside saves/, which stays empty.
[ -s "$E2E_SCRATCH/playerdata.txt" ] || e2e_fail "the player file was not saved"
[ -z "$(ls "$E2E_SCRATCH/saves")" ] || e2e_fail "something was written into the read-only saves/"
e2e_pass
