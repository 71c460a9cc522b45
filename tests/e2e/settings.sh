#!/usr/bin/env bash
# The settings file and the command line take effect: a first run writes the settings file
# with its defaults; a run with --world elsewhere and --config a file that narrows the view,
# inverts the mouse, moves the position report from z to p and widens the world to 12 x 12
# chunks shows each of them, and keeps its files in that world.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
world="$E2E_SCRATCH/elsewhere"
mine="$E2E_SCRATCH/mine.conf"

# landed_view KEY FILE: once loading is over and the player stands still (two reports by KEY in
# a row agree), a picture of the view: the same spot, the same view in every run, since the
# terrain is the same.
landed_view() {
    local key=$1 file=$2 last="" now
    e2e_find_window
    e2e_wait_for 'Vivuzozove spawned!' 5 60
    local deadline=$((SECONDS + 45))
    while :; do
        e2e_key_expect "$key" 'Position: '
        now=$(e2e_last_position)
        [ "$now" != "$last" ] || break
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the player did not come to rest"
        last=$now
        sleep 0.5
    done
    # Chunk meshes are taken up every 40th frame: give the last ones a moment to appear.
    sleep 3
    e2e_screenshot "$file"
}

e2e_start --set view_distance=12
landed_view z "$E2E_SCRATCH/default.png"
e2e_close
e2e_expect_status 0
grep -q -x 'fov = 90' "$XDG_CONFIG_HOME/orvalune/settings.conf" ||
    e2e_fail "the first run did not write the settings file with its defaults"

cat >"$mine" <<'CONF'
# a narrower view, the mouse inverted, the position report on p, a larger world
fov = 60
invert_mouse = true
key_position = p
view_distance = 12
CONF
e2e_start --world "$world" --config "$mine"
landed_view p "$E2E_SCRATCH/narrow.png"
e2e_drag 300 599 60
e2e_screenshot "$E2E_SCRATCH/inverted.png"

# The lower half shows the ground: two runs with the same settings differ there by the stars,
# the creatures and the decorations' dice; the narrower view by far more, since every pixel of
# the ground moves away from the centre.
lower=800x300+0+300
/usr/bin/convert "$E2E_SCRATCH/default.png" -crop "$lower" +repage "$E2E_SCRATCH/default-lower.png"
/usr/bin/convert "$E2E_SCRATCH/narrow.png" -crop "$lower" +repage "$E2E_SCRATCH/narrow-lower.png"
apart=$(/usr/bin/compare -metric RMSE "$E2E_SCRATCH/default-lower.png" "$E2E_SCRATCH/narrow-lower.png" null: 2>&1 |
    sed 's/.*(\(.*\))/\1/')
e2e_log "fov 60 against 90: the ground differs by $apart (RMSE)"
[ "$(awk -v d="$apart" 'BEGIN { print (d >= 0.10) }')" = 1 ] ||
    e2e_fail "a field of view of 60 looks like one of 90 (RMSE $apart)"
# Dragging below the centre looks down; inverted it looks up, about 30 degrees, and most of the
# ground leaves the picture: the share of its grey rock at least halves. The stars are brighter,
# the night sky darker and tinted, the hole's ring (which comes into view looking up) coloured.
# Grey: saturation under 10%, lightness from 15% to 45%.
ground_share() {
    /usr/bin/convert "$1" -colorspace HSL -separate \( -clone 1 -threshold 10% -negate \) \
        \( -clone 2 -threshold 15% \) \( -clone 2 -threshold 45% -negate \) -delete 0-2 \
        -evaluate-sequence multiply -format '%[fx:round(100*mean)]' info:
}
before=$(ground_share "$E2E_SCRATCH/narrow.png")
after=$(ground_share "$E2E_SCRATCH/inverted.png")
e2e_log "ground: $before% before dragging down with the mouse inverted, $after% after"
[ $((after * 2)) -le "$before" ] ||
    e2e_fail "dragging down with invert_mouse did not look up (ground $before% -> $after%)"

# z no longer reports the position, p does; p's report coming out means z was handled before.
reports=$(e2e_count 'Position: ')
e2e_key z
e2e_key_expect p 'Position: '
[ "$(e2e_count 'Position: ')" = $((reports + 1)) ] || e2e_fail "z still reports the position"

e2e_key F2
e2e_wait_for 'Screenshot saved' 1 10
e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults'

chunks=$(find "$world/saves" -name '*.chunk' | wc -l)
[ "$chunks" = 144 ] || e2e_fail "$chunks chunks were loaded and saved, not 12 x 12 = 144"
[ -s "$world/playerdata.txt" ] || e2e_fail "no playerdata.txt in the --world directory"
compgen -G "$world/screenshots/*.png" >/dev/null || e2e_fail "no screenshot in the --world directory"
compgen -G "$E2E_SCRATCH/saves/*.chunk" >/dev/null ||
    e2e_fail "the first run, without --world, saved nothing where it was started"
[ ! -e "$E2E_SCRATCH/screenshots" ] || e2e_fail "the second run wrote into the working directory"
e2e_pass
