#!/usr/bin/env bash
# The whole quest, played: from a prepared world (tools/questworld: a flat floor far from the
# creatures' start, with a stash of every block the quest needs set into it around the player),
# the player, in survival mode and without a step, picks each block up and builds the seven
# machines in the book's order, carrying the chipper's oaks to the assembler and the giga head
# and the assembler's rockets to the destructor, until the victory; then the black hole pulses.
# Every move is a drag that turns the view (its pointer positions worked out by questworld with
# the game's own turning and ray rules) and the action key, answered in the terminal.
# Arguments: <game> <wmclose> <source dir> <questworld>.
source "$(dirname "$0")/lib.sh"
questworld=$(realpath "$4")
e2e_init "$@"
plan="$E2E_SCRATCH/quest-plan.txt"
victory='Heureka! Black hole destructor assembled. (Victory).'
started=$SECONDS

(cd "$E2E_SCRATCH" && "$questworld" .) >"$E2E_SCRATCH/questworld.log" 2>&1 ||
    e2e_fail "questworld could not prepare the world: $(cat "$E2E_SCRATCH/questworld.log")"

e2e_start
e2e_find_window
# The player hovers at the stored place while the world loads, and walks once loading ends, 16 s
# of frames after the start. By then the chunks around are in: c says which mode that left, and
# a second c undoes a first that came after the end.
sleep 17
e2e_key c
if [ "$(e2e_count 'Creative mode: true')" -gt 0 ]; then
    e2e_key_expect c 'Creative mode: false'
fi
e2e_wait_for 'Creative mode: false' 1 5
e2e_report_position
IFS=$'\t' read -r _ expected <"$plan"
[ "$E2E_POSITION" = "$expected" ] || e2e_fail "the player stands at $E2E_POSITION, not $expected"

# sky_change: how many pixels of the sky's strip at the top of the window change in a second.
sky_strip=800x150+0+0
sky_change() {
    e2e_screenshot "$E2E_SCRATCH/$1-1.png"
    sleep 1
    e2e_screenshot "$E2E_SCRATCH/$1-2.png"
    local b
    /usr/bin/convert "$E2E_SCRATCH/$1-1.png" -crop "$sky_strip" +repage "$E2E_SCRATCH/$1-1-strip.png"
    /usr/bin/convert "$E2E_SCRATCH/$1-2.png" -crop "$sky_strip" +repage "$E2E_SCRATCH/$1-2-strip.png"
    b=$(/usr/bin/compare -metric AE "$E2E_SCRATCH/$1-1-strip.png" "$E2E_SCRATCH/$1-2-strip.png" null: 2>&1 || true)
    echo "${b%% *}"
}
steady=$(sky_change before)
e2e_log "sky pixels changed in a second before the quest: $steady"

# e2e_move ANSWER MACHINE EVENTS: one drag through the pointer positions, then the action key,
# and waits for the answer (and the machine's line, if the move completes one). The key is never
# pressed again: a late frame would then act twice.
e2e_move() {
    local answer=$1 machine=$2 events=$3
    local args=(mousemove --window "$E2E_WIN" 0 0 mousedown 1) e
    for e in $events; do
        args+=(mousemove --window "$E2E_WIN" "${e%,*}" "${e#*,}")
    done
    args+=(mouseup 1)
    if [ "$answer" = - ]; then
        xdotool "${args[@]}"
        return 0
    fi
    local before machines tries=0
    before=$(e2e_count "$answer")
    machines=$(e2e_count "-> $machine")
    xdotool "${args[@]}" key h
    until e2e_has_at_least "$answer" $((before + 1)); do
        e2e_alive || e2e_fail "the game ended while waiting for '$answer'"
        tries=$((tries + 1))
        [ "$tries" -le 300 ] || e2e_fail "move $move: '$answer' did not come within 15 s"
        sleep 0.05
    done
    if [ "$machine" != - ]; then
        e2e_wait_for "-> $machine" $((machines + 1)) 5
    fi
}

move=0
while IFS=$'\t' read -r answer machine events; do
    move=$((move + 1))
    e2e_move "$answer" "$machine" "$events"
done < <(tail -n +2 "$plan")
e2e_wait_for "$victory" 1 5
for machine in 'Barrel chipper' 'Crystal Combiner' 'Rocket Assembler' 'Nano Fusion' \
    'Stuxnet Virus Generator' 'Giga Head Builder' 'Black Hole Destructor'; do
    [ "$(e2e_count "Machine assembled: ")" -ge 7 ] || e2e_fail "fewer than seven machines assembled"
    grep -a -q -F -- "-> $machine"$'\e[0m' "$E2E_OUT" || e2e_fail "$machine was never assembled"
done
e2e_log "victory after $((SECONDS - started)) s, $((move - 1)) moves"

# The view is up at the black hole over the destructor now: it pulses, so two pictures of the
# sky a second apart differ. The pulse carries the sky's camera through the hole, where the sky
# is black for a few seconds: then the pair is taken again.
sleep 1
for try in 1 2 3 4 5 6; do
    pulsing=$(sky_change sky)
    e2e_log "sky pixels changed in a second after the victory: $pulsing"
    [ "$pulsing" -ge 4800 ] 2>/dev/null && break
    [ "$try" -lt 6 ] || e2e_fail "the sky barely changed in a second ($pulsing pixels)"
done

e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean
e2e_log "done in $((SECONDS - started)) s"
e2e_pass
