#!/usr/bin/env bash
# Start-up and a polite close: banner bytes, window, first picture, clean shutdown.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
banner="$(dirname "$0")/expected/banner.txt"

e2e_start
e2e_find_window

# The whole banner is out before the window shows, byte for byte, and comes first.
banner_size=$(stat -c %s "$banner")
cmp -s -n "$banner_size" "$banner" "$E2E_OUT" || {
    diff <(cat -v "$banner") <(head -c "$banner_size" "$E2E_OUT" | cat -v) | head -n 10 >&2
    e2e_fail "standard output does not start with the banner"
}
[ "$(e2e_window_title)" = Orvalune ] || e2e_fail "window title is '$(e2e_window_title)'"

# The recipe listing closes the start-up; frames follow once the main loop runs.
e2e_wait_for 'Machine recipe: ' 7 20
sleep 2
e2e_screenshot "$E2E_SCRATCH/startup.png"

# Keys reach the player: toggles answer with their new state, the arrows change k, and Escape,
# which would end a bare camera, leaves the game running.
e2e_key_expect q 'wireframe toggled: true'
e2e_key_expect q 'wireframe toggled: false'
e2e_key_expect Up 'k changed: 0.0001'
e2e_key Escape
sleep 1
e2e_alive || e2e_fail "Escape ended the game"

e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults'
grep -q -F 'playerdata.txt not found, using defaults' "$E2E_ERR" ||
    e2e_fail "a first run did not report the missing player file"

# Closed while still floating at the start: the player file holds the start and an empty hand.
[ "$(cat "$E2E_SCRATCH/playerdata.txt" 2>/dev/null)" = $'0 100 2\n0' ] ||
    e2e_fail "playerdata.txt after a first run: '$(cat "$E2E_SCRATCH/playerdata.txt" 2>&1)'"

e2e_pass
