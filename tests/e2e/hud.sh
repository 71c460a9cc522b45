#!/usr/bin/env bash
# The heads-up display over the world: the crosshair at the centre, the mode and the hand in the
# bottom-left corner, F3's line in the top-left corner (and gone again), a picked-up block's
# message and name, and an F2 screenshot that says where it went.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# e2e_pixel FILE X Y: "r g b" of one pixel.
e2e_pixel() {
    /usr/bin/convert "$1" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:
}
white_pixel() { [ "$(e2e_pixel "$1" "$2" "$3")" = "255 255 255" ]; }

# shows FILE GEOMETRY R G B MIN: takes a screenshot into FILE and is true when at least MIN% of
# the crop is the colour. A frame under a busy software renderer can lag the terminal a little.
shows() {
    e2e_screenshot "$1"
    [ "$(e2e_share "$1" "$2" "$3" "$4" "$5")" -ge "$6" ]
}

# Layout at 800 x 600: the crosshair's arms cross at (400, 300); the bottom-left panel's two
# lines start at x 84, y 538 (mode) and 559 (hand); F3's line at (12, 12); messages at y 485.
mode_line=72x15+84+538
hand_line=99x15+84+559
stats_line=300x15+12+12
message_row=800x15+0+485

e2e_start
e2e_find_window
e2e_wait_for 'Vivuzozove spawned!' 5 60
e2e_settle 45

shot="$E2E_SCRATCH/hud.png"
e2e_screenshot "$shot"
for xy in "400 300" "393 300" "407 300" "400 293" "400 307"; do
    # shellcheck disable=SC2086
    white_pixel "$shot" $xy || e2e_fail "no white crosshair at ($xy): $(e2e_pixel "$shot" $xy)"
done
# Survival is written in green, the empty hand in white.
[ "$(e2e_share "$shot" "$mode_line" 166 255 140)" -ge 10 ] || e2e_fail "no mode line bottom left"
[ "$(e2e_share "$shot" "$hand_line" 255 255 255)" -ge 10 ] || e2e_fail "no hand line bottom left"
[ "$(e2e_share "$shot" "$stats_line" 255 255 255)" -le 3 ] || e2e_fail "F3's line shows unasked"

e2e_key F3
e2e_poll 5 shows "$E2E_SCRATCH/hud-f3.png" "$stats_line" 255 255 255 8 ||
    e2e_fail "F3 shows no line top left"
e2e_key F3
sleep 1
e2e_screenshot "$E2E_SCRATCH/hud-f3-off.png"
[ "$(e2e_share "$E2E_SCRATCH/hud-f3-off.png" "$stats_line" 255 255 255)" -le 3 ] ||
    e2e_fail "a second F3 leaves the line on screen"

# A block picked up: its message above the panel in the terminal's red, its name in the hand.
e2e_pick_up $'\e[41m\e[37mReclaimed: '
block=$(grep -a -F $'\e[41m\e[37mReclaimed: ' "$E2E_OUT" | tail -n 1 | sed $'s/.*Reclaimed: //; s/\e\\[0m$//')
e2e_poll 5 shows "$E2E_SCRATCH/hud-reclaimed.png" "$message_row" 255 158 140 1 ||
    e2e_fail "the reclaim message for $block is not on screen"
hand_width=$((9 * (6 + ${#block})))
e2e_poll 5 shows "$E2E_SCRATCH/hud-reclaimed.png" "${hand_width}x15+84+559" 255 255 255 10 ||
    e2e_fail "the hand line does not show $block"

# F2: a PNG of the window under screenshots/, named in the terminal and on screen.
e2e_key_expect F2 'Screenshot saved: screenshots/orvalune-'
png=$(grep -a -o 'screenshots/orvalune-[0-9-]*\.png' "$E2E_OUT" | tail -n 1)
[ -s "$E2E_SCRATCH/$png" ] || e2e_fail "no file $png"
[ "$(/usr/bin/identify -format '%wx%h' "$E2E_SCRATCH/$png")" = 800x600 ] ||
    e2e_fail "$png is not 800x600"
e2e_poll 5 shows "$E2E_SCRATCH/hud-saved.png" "$message_row" 179 217 255 1 ||
    e2e_fail "the screenshot's message is not on screen"

e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults'
e2e_pass
