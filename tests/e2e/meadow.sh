#!/usr/bin/env bash
# A stored position far from the start: the player lands in a flower meadow, where grass and
# flowers show as cut-outs, and no creatures spawn so far from the origin.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
shot="$E2E_SCRATCH/meadow.png"

# Chunk (7, -8) is flower meadow through and through.
printf '120 100 -120\n0\n' >"$E2E_SCRATCH/playerdata.txt"
e2e_start
e2e_find_window

# The player floats while the world loads, then falls onto the meadow (its surface lies at 30 to
# 36) once loading ends.
landed_low() {
    sleep 0.5
    e2e_report_position
    local y
    y=$(echo "$E2E_POSITION" | awk '{print $2}')
    awk -v y="$y" 'BEGIN { exit !(y < 45) }'
}
e2e_poll 60 landed_low || e2e_fail "the player never came down to the meadow: $E2E_POSITION"
e2e_settle 45
sleep 3
e2e_screenshot "$shot"

[ "$(e2e_count 'Vivuzozove spawned!')" -eq 0 ] || e2e_fail "creatures spawned 120 blocks out"
# Grass tops and plants: much of the ground is green.
green=$(/usr/bin/convert "$shot" -crop 800x250+0+350 +repage \
    -fx '(g > r + 0.06 && g > b + 0.06) ? 1 : 0' -format '%[fx:round(100*mean)]' info:)
[ "$green" -ge 25 ] || e2e_fail "only $green% of the ground is green: no meadow in view"

e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean
e2e_pass
