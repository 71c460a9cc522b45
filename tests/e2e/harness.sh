#!/usr/bin/env bash
# The harness against a probe window that echoes its input: if this fails, the scenarios'
# verdicts on the game mean nothing.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

e2e_start
e2e_find_window
e2e_wait_for 'probe: drawn'
[ "$(e2e_window_title)" = Orvalune ] || e2e_fail "window title is '$(e2e_window_title)'"

# Taps reach the keyboard callbacks as a press and a release; arrows as special keys.
e2e_key_expect w 'probe: key down 119'
e2e_wait_for 'probe: key up 119'
e2e_key_expect Up 'probe: special 101'

# A hold is one press at least and ends with a release.
e2e_hold d 0.5
e2e_wait_for 'probe: key up 100'

# A drag: press at the spot, every wiggle a motion event with the button held, then release.
e2e_drag 300 599 40
e2e_wait_for 'probe: button 0 1 300 599'
e2e_has_at_least 'probe: button 0 0 300 599' 1 || e2e_fail "the drag did not press at its spot"
drags=$(grep -c -E '^probe: drag 300 (598|599)$' "$E2E_OUT")
[ "$drags" -eq 41 ] || e2e_fail "expected 41 motion events for the drag, got $drags"

# An aim turns by exactly as many motion events as it asks for, one at a time too, and looking
# back goes the mirrored way: the block actions of the scenarios depend on where the view ray goes.
# e2e_look_makes YAW PITCH EVENTS: the look's button and motion events are EVENTS.
e2e_look_makes() {
    local lines releases got
    lines=$(wc -l <"$E2E_OUT")
    releases=$(e2e_count 'probe: button 0 1 ')
    e2e_look "$1" "$2"
    e2e_wait_for 'probe: button 0 1 ' $((releases + 2))
    got=$(tail -n +$((lines + 1)) "$E2E_OUT" | grep -E '^probe: (drag|button) ' | sed 's/^probe: //' |
        paste -s -d ,)
    [ "$got" = "$3" ] || e2e_fail "e2e_look $1 $2 gave $got, expected $3"
}
e2e_look_makes 3 1 'button 0 0 300 599,drag 300 599,button 0 1 300 599,button 0 0 599 301,drag 599 300,drag 599 301,drag 599 301,button 0 1 599 301'
e2e_look_makes 0 0 'button 0 0 300 2,drag 300 2,button 0 1 300 2,button 0 0 1 300,drag 1 299,drag 1 300,drag 1 300,button 0 1 1 300'

# The screenshot is the whole window, and only the window.
e2e_screenshot "$E2E_SCRATCH/probe.png"
[ "$(e2e_share "$E2E_SCRATCH/probe.png" 800x600+0+0 51 102 153)" -ge 99 ] ||
    e2e_fail "the screenshot does not show the probe's clear colour"
[ "$(e2e_colours "$E2E_SCRATCH/probe.png")" -le 2 ] || e2e_fail "the probe's picture is not uniform"

# The polite close reaches the close callback and GLUT ends the process cleanly.
closed_win=$E2E_WIN
e2e_close 10
e2e_expect_status 0
grep -q -F 'probe: closing' "$E2E_OUT" || e2e_fail "the close callback did not run"
e2e_expect_stderr_clean

# wmclose refuses what it cannot do instead of pretending.
"$E2E_WMCLOSE" "$closed_win" 2>/dev/null && e2e_fail "wmclose succeeded on a window that is gone"
"$E2E_WMCLOSE" 2>/dev/null
[ $? -eq 2 ] || e2e_fail "wmclose without a window id did not report its usage"
"$E2E_WMCLOSE" 12abc 2>/dev/null
[ $? -eq 2 ] || e2e_fail "wmclose accepted a malformed window id"

e2e_pass
