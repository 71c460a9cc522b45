#!/usr/bin/env bash
# The recipe listing at start-up, then the first machine built by hand: barrels on the ground,
# an acid valve on top of them.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"
recipes="$(dirname "$0")/expected/recipes.txt"
assembled=$'\e[32mMachine assembled: Acid Block + \n#[0|-1|0]Holdings -> Barrel chipper\e[0m'

e2e_start
e2e_find_window
e2e_wait_for 'Machine recipe: ' 7 20
e2e_output_holds "$recipes" || e2e_fail "the recipe listing differs from $recipes"

e2e_wait_for 'Vivuzozove spawned!' 5 60
e2e_settle 45
e2e_key_expect c 'Creative mode: true'
# Barrels on the ground some 1.7 blocks ahead, looking down at about 43 degrees along an axis
# (no block goes into the player's own box), the first way that has ground there.
e2e_build 3 Holdings "0 63" "181 63" "362 63" "543 63"
[ "$(e2e_count 'Machine assembled: ')" -eq 0 ] || e2e_fail "barrels alone assembled a machine"
# Walk up against the barrels; from there the same look meets their top face, and the valve
# goes on top of them.
e2e_hold w 1
e2e_key 2
e2e_key_expect h 'Machine assembled: '
[[ $(<"$E2E_OUT") == *"$assembled"* ]] ||
    e2e_fail "the assembly message is not the Barrel chipper's: $(grep -a -A 1 'Machine assembled: ' "$E2E_OUT" | cat -v)"

# The assembly is kept beside playerdata.txt, and the quest book marks the chipper, the first
# of its build order, with a filled green mark.
grep -qx 'Barrel chipper' "$E2E_SCRATCH/machines.txt" ||
    e2e_fail "machines.txt does not record the Barrel chipper: $(cat -v "$E2E_SCRATCH/machines.txt")"
e2e_key b
e2e_screenshot "$E2E_SCRATCH/book.png"
e2e_key b
mark=$(/usr/bin/convert "$E2E_SCRATCH/book.png" -crop 1x1+39+95 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
[ "$mark" = "140,255,128" ] || e2e_fail "the book's mark of the Barrel chipper is $mark, not green"

# The chipper's product sits on the valve: take the valve away, then look up at the oak.
e2e_key 1
e2e_key_expect h $'Reclaimed: Acid Block\e[0m'
e2e_drag 300 0 180
e2e_key_expect h $'Reclaimed: Quercus\e[0m'

e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults'
e2e_pass
