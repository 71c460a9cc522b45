#!/usr/bin/env bash
# After the loading period the window shows textured terrain under the black-hole sky.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
shot="$E2E_SCRATCH/world.png"

e2e_start
e2e_find_window
e2e_wait_for 'Vivuzozove spawned!' 5 60
e2e_settle 45
# Chunk meshes are taken up every 40th frame: give the last ones a moment to appear.
sleep 3
e2e_screenshot "$shot"

# The view looks down and ahead: ground fills the lower part, sky the top rows.
ground=800x200+0+400
sky=800x60+0+0
[ "$(e2e_colours "$shot")" -ge 200 ] || e2e_fail "the picture has too few colours to be a world"
# Block textures are drawn unfiltered, so the ground has few colours, but more than one.
ground_colours=$(e2e_colours "$shot" "$ground")
[ "$ground_colours" -ge 8 ] || e2e_fail "the ground shows only $ground_colours colours: untextured"
# The starry sky is nearly all dark (over 90%); even the darkest rock is not.
dark=$(e2e_dark_share "$shot" "$ground")
[ "$dark" -le 75 ] || e2e_fail "$dark% of the ground is dark: the sky shows where terrain should be"
# The clear colour shows wherever neither the sky nor the world was drawn.
for region in "$ground" "$sky"; do
    share=$(e2e_share "$shot" "$region" 204 230 26)
    [ "$share" -le 5 ] || e2e_fail "$share% of $region is the bare clear colour"
done
[ "$(e2e_colours "$shot" "$sky")" -ge 20 ] || e2e_fail "the sky is nearly one flat colour"

e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults'
e2e_pass
