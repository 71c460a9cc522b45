#!/usr/bin/env bash
# A long game (LONGPLAY_SECONDS, default 600): the player flies a five-pointed star of 160-block
# legs, so that chunks stream in, out to their files and back in again, and at every point lands
# and breaks and places blocks. Once a minute the game's resident memory and its live GL objects
# (counted by the preloaded glcount library) are sampled; both must level off. Ends with a polite
# close and checks the saves.
#
# Arguments: <game> <wmclose> <source dir> <libglcount.so>.
source "$(dirname "$0")/lib.sh"
[ $# -ge 4 ] || { echo "usage: $0 <game> <wmclose> <source dir> <libglcount.so>" >&2; exit 2; }
GLCOUNT=$(realpath "$4")
[ -f "$GLCOUNT" ] || { echo "not a file: $GLCOUNT" >&2; exit 2; }
e2e_init "$@"

PLAY_SECONDS=${LONGPLAY_SECONDS:-600}
MINUTES=$((PLAY_SECONDS / 60))
[ "$MINUTES" -ge 2 ] || e2e_fail "LONGPLAY_SECONDS=$PLAY_SECONDS: at least two minutes are needed"
COUNTS="$E2E_SCRATCH/glcount.txt"

# Cruising below about 90 blocks keeps the corner chunks of the requested 8 x 8 window inside
# the unload distance (which counts the height), so a hovering player's world comes to rest.
CRUISE_Y=80
RISE_SPEED=6.5
# Two wheel steps raise the speed from 6 to 10 blocks a second: a 16-second leg covers 160
# blocks, which puts the last point's chunks beyond the unload distance.
LEG_SECONDS=16
MIN_LEG_BLOCKS=120
# 180 motion events at x = 780 turn the view by 180 x (780 - 300) / 600 = 144 degrees, so five
# legs close a star and the sixth flies the first one again, over chunks read back from files.
TURN_X=780
TURN_MOVES=180

reclaimed=$'\e[41m\e[37mReclaimed: '
manifested=$'\e[41m\e[37mManifested fresh air!\e[0m'
masonry=$'\e[41m\e[37mReclaimed: Masonry\e[0m'

# The preload goes through nice and stdbuf to the game; LP_NUM_THREADS keeps the software
# renderer on one thread, so the run leaves the CPU to whatever else the machine does.
E2E_LAUNCHER=(env "LD_PRELOAD=$GLCOUNT" "GLCOUNT_FILE=$COUNTS" LP_NUM_THREADS=1 nice -n 10)

# count_of KIND [FIELD]: a number from the count file; FIELD is live (default), peak, made,
# deleted or untracked.
count_of() {
    local kind=$1 field=${2:-live}
    awk -v kind="$kind" -v field="$field" '$1 == kind {
        if (field == "live") print $2
        for (i = 3; i < NF; i += 2) if ($i == field) print $(i + 1)
    }' "$COUNTS"
}

rss_kib() { awk '$1 == "VmRSS:" { print $2 }' "/proc/$E2E_PID/status"; }

# A key and its answer, without failing when the answer does not come: used where the world,
# not the game's input handling, decides whether there is a block in reach.
key_answered() {
    local key=$1 text=$2 limit=${3:-10}
    local before
    before=$(e2e_count "$text")
    xdotool key --delay 30 "$key"
    e2e_poll "$limit" e2e_has_at_least "$text" $((before + 1))
}

# CPU time of the game's main thread in clock ticks: frames, and with them the world upkeeps
# that take finished chunks in, advance with it, not with the wall clock.
main_thread_ticks() {
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$E2E_PID/task/$E2E_PID/stat"
}

# wait_world_settled SECONDS: true once no GL object has been made or deleted for three seconds
# in which the game's main thread also ran for one (some five world upkeeps on an idle machine),
# i.e. the chunks the worker still owed have arrived. A game starved of CPU by a busy machine is
# not taken for a settled one.
wait_world_settled() {
    local limit=$1 last="" now quiet_since=$SECONDS quiet_from=0 ticks hz
    local deadline=$((SECONDS + limit))
    hz=$(getconf CLK_TCK)
    while [ "$SECONDS" -lt "$deadline" ]; do
        e2e_alive || e2e_fail "the game ended while the world loaded"
        now=$(<"$COUNTS")
        ticks=$(main_thread_ticks)
        if [ "$now" != "$last" ]; then
            last=$now
            quiet_since=$SECONDS
            quiet_from=$ticks
        elif [ $((SECONDS - quiet_since)) -ge 3 ] && [ $((ticks - quiet_from)) -ge "$hz" ]; then
            return 0
        fi
        sleep 0.5
    done
    return 1
}

# settle SECONDS: reports the position until it stays put while the game's main thread runs for
# a third of a second. Two equal reports alone do not prove it: on a starved machine no frame may
# have run between them, and a falling player would pass for a landed one.
settle() {
    local limit=$1 last="" since=0 ticks hz
    local deadline=$((SECONDS + limit))
    hz=$(getconf CLK_TCK)
    while :; do
        e2e_report_position
        ticks=$(main_thread_ticks)
        if [ "$E2E_POSITION" != "$last" ]; then
            last=$E2E_POSITION
            since=$ticks
        elif [ $((ticks - since)) -ge $((hz / 3)) ]; then
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the player did not come to rest within $limit s"
        sleep 0.5
    done
}

horizontal_distance() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        split(a, p, " "); split(b, q, " ")
        printf "%.0f", sqrt((q[1] - p[1]) ^ 2 + (q[3] - p[3]) ^ 2)
    }'
}

look_down() { e2e_drag 300 599 120; }
# Mirrors look_down exactly: motion at y = 2 and 1 pitches by as much as at 599 and 598.
look_up() { e2e_drag 300 2 120; }
# From looking down, partway back up to the ground a little ahead, so that a block built there
# stays clear of the player's own box; look_back mirrors it.
look_ahead() { e2e_drag 300 2 50; }
look_back() { e2e_drag 300 599 50; }

# In survival mode with an empty hand: pick up a block of the ground a little ahead and put it
# back, then twice build a stone there in creative mode and break it again (the stone is always
# the first block the view ray meets next). Every edit is a cell or two ahead: a block taken from
# under the feet could drop the player into its hole, and the put-back would then be refused as
# a block in the player's own box. Returns 1 if no block was in reach, as when the player came
# down at the edge of a drop and the view ray passes over it.
edit_blocks() {
    look_down
    look_ahead
    local before
    before=$(e2e_count "$reclaimed")
    if ! key_answered h "$reclaimed"; then
        # An answer that was only slow leaves a block in the hand; it goes back first.
        sleep 2
        [ "$(e2e_count "$reclaimed")" -eq "$before" ] || put_back
        look_back
        look_up
        return 1
    fi
    put_back
    e2e_key_expect c 'Creative mode: true'
    local round made
    for round in 1 2; do
        # The tool must not change before the frame that places has run: under a slow frame
        # the keys 5, h and 1 would all land before it, and h would break instead.
        e2e_key 5 h
        e2e_frame_passed
        e2e_key 1
        local built
        built=$(e2e_count "$masonry")
        key_answered h "$reclaimed" || e2e_fail "breaking ahead answered nothing"
        if [ "$(e2e_count "$masonry")" -le "$built" ]; then
            # No stone was placed: facing a wall, or a creature beside the ground ahead, the
            # cell is inside a character's box. The world, not the game, decides this; what h
            # broke instead was the ground.
            e2e_log "no room for a stone in front of the player"
            break
        fi
        [ "$round" -lt 2 ] || builds=$((builds + 1))
    done
    look_back
    look_up
}

# The survival put-back into the hole just made. A creature standing in or beside the hole
# refuses it for as long as it stays, so a refusal gets a second try, then the ground a little
# further ahead and a little nearer.
put_back() {
    key_answered h "$manifested" 5 && return 0
    sleep 3
    key_answered h "$manifested" 5 && return 0
    e2e_drag 300 2 10
    key_answered h "$manifested" 5 && { e2e_drag 300 599 10; return 0; }
    e2e_drag 300 599 20
    key_answered h "$manifested" 5 && { e2e_drag 300 2 10; return 0; }
    e2e_fail "the block picked up could be put nowhere ahead"
}

rise_to_cruise() {
    e2e_report_position
    local y rise
    y=$(awk '{ print $2 }' <<<"$E2E_POSITION")
    rise=$(awk -v y="$y" -v top="$CRUISE_Y" -v v="$RISE_SPEED" 'BEGIN {
        t = (top - y) / v; printf "%.1f", (t > 0 ? t : 0) }')
    e2e_hold space "$rise"
}

# Leaves the ground in creative mode with collision off (nothing can stop the flight) and rises
# to the cruising height.
take_off() {
    local creative=$1
    [ "$creative" = true ] || e2e_key_expect c 'Creative mode: true'
    e2e_key_expect o 'canCollide toggled: false'
    rise_to_cruise
}

# Turns by 144 degrees. The drag's one-pixel wiggle tilts the view by a hair; alternating the row
# between turns cancels that out.
turn() {
    local leg=$1
    e2e_drag "$TURN_X" $((300 + leg % 2)) "$TURN_MOVES"
}

# Falls to the ground in survival mode. Where the chunk below has not arrived yet there is no
# ground: the player falls to the world's floor at height 0, and is then inside the rock once
# the chunk comes; then the player goes up again and comes down once the world has loaded.
land() {
    local attempt
    for attempt in 1 2 3; do
        e2e_key_expect o 'canCollide toggled: true'
        e2e_key_expect c 'Creative mode: false'
        settle 40
        awk -v p="$E2E_POSITION" 'BEGIN { split(p, v, " "); exit !(v[2] < 1) }' || return 0
        e2e_log "fell through chunks that were not loaded yet; going up to try again"
        wait_world_settled 30 || true
        e2e_key_expect c 'Creative mode: true'
        e2e_key_expect o 'canCollide toggled: false'
        rise_to_cruise
    done
    e2e_key_expect o 'canCollide toggled: true'
    e2e_key_expect c 'Creative mode: false'
    settle 40
}

SAMPLES=()
sample() {
    local minute=$1
    local row kind
    # A name too large for glcount to remember would make its live counts inexact.
    for kind in buffers vertex_arrays textures; do
        [ "$(count_of "$kind" untracked)" = 0 ] || e2e_fail "glcount lost track of $kind names"
    done
    row=$(printf '%6s %7s %9s %8s %8s %8s %10s %11s' "$minute" "$((SECONDS - START))" \
        "$(($(rss_kib) / 1024))" "$(count_of buffers)" "$(count_of vertex_arrays)" \
        "$(count_of textures)" "$(count_of buffers made)" \
        "$(find "$E2E_SCRATCH/saves" -name '*.chunk' 2>/dev/null | wc -l)")
    SAMPLES+=("$row")
    e2e_log "sample: $row"
}

print_table() {
    printf '%6s %7s %9s %8s %8s %8s %10s %11s\n' minute seconds 'rss MiB' buffers vaos \
        textures 'buf made' 'chunk files'
    printf '%s\n' "${SAMPLES[@]}"
}

sample_column() { printf '%s\n' "${SAMPLES[@]}" | awk -v c="$1" '{ print $c }'; }

e2e_start
e2e_find_window
e2e_wait_for 'Vivuzozove spawned!' 5 90
[ "$(head -n 1 "$COUNTS" 2>/dev/null)" = "pid $E2E_PID" ] ||
    e2e_fail "glcount is not counting the game's GL calls: $(head -n 1 "$COUNTS" 2>&1)"
settle 30
xdotool mousemove --window "$E2E_WIN" 400 300 click 4 click 4
# The minutes count from here, the end of the loading period: minute m is m minutes of play.
START=$SECONDS

flown=0
edits=0
builds=0
last_stop=0
for ((minute = 1; minute <= MINUTES; minute++)); do
    mark=$((START + minute * 60))
    # A machine too slow for a stop a minute gives up early rather than run into the timeout.
    if [ $((SECONDS + last_stop)) -gt $((START + PLAY_SECONDS + 30)) ]; then
        e2e_log "out of time: $((minute - 1)) of $MINUTES minutes played"
        break
    fi
    cycle_start=$SECONDS
    if edit_blocks; then
        edits=$((edits + 1))
        take_off true
    else
        e2e_log "minute $minute: no block in reach after landing"
        take_off false
    fi
    turn "$minute"
    e2e_report_position
    from=$E2E_POSITION
    e2e_hold w "$LEG_SECONDS"
    e2e_report_position
    leg=$(horizontal_distance "$from" "$E2E_POSITION")
    [ "$leg" -ge "$MIN_LEG_BLOCKS" ] ||
        e2e_fail "minute $minute: the flight went $leg blocks, from $from to $E2E_POSITION"
    flown=$((flown + leg))
    # The chunks requested on the way arrive four per world upkeep; the wait keeps some 12 s of
    # the minute for landing, so that a slow machine stays on time and samples a busier world.
    settle_start=$SECONDS
    settle_limit=$((mark - SECONDS - 12))
    [ "$settle_limit" -ge 10 ] || settle_limit=10
    settled="settled in"
    wait_world_settled "$settle_limit" || settled="still loading after"
    settle_time=$((SECONDS - settle_start))
    land
    last_stop=$((SECONDS - cycle_start))
    e2e_log "minute $minute: flew $leg blocks, world $settled $settle_time s," \
        "stop took $last_stop s"
    [ "$SECONDS" -ge "$mark" ] || sleep $((mark - SECONDS))
    sample "$minute"
done

e2e_report_position
saved=$E2E_POSITION
close_started=$(date +%s)
sleep 1
e2e_close 60
e2e_expect_status 0
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults'
e2e_log "flown $flown blocks, blocks edited at $edits of ${#SAMPLES[@]} stops," \
    "stones built at $builds"
print_table

# The saves.
[ "$(head -n 1 "$E2E_SCRATCH/playerdata.txt")" = "$saved" ] ||
    e2e_fail "playerdata.txt holds '$(head -n 1 "$E2E_SCRATCH/playerdata.txt")'," \
        "the player stood at $saved"
[ $((edits * 2)) -ge "${#SAMPLES[@]}" ] ||
    e2e_fail "blocks were edited at only $edits of ${#SAMPLES[@]} stops"
[ $((builds * 2)) -ge "${#SAMPLES[@]}" ] ||
    e2e_fail "stones were built at only $builds of ${#SAMPLES[@]} stops"
saves="$E2E_SCRATCH/saves"
# Beside the chunks only the world lock, which the game keeps there while it plays.
odd=$(find "$saves" -type f ! \( -name '*.chunk' -size 32768c \) ! -path "$saves/.lock" | head -n 3)
[ -z "$odd" ] || e2e_fail "stray or short files in saves: $odd"
# The start window (chunks -4 to 3 both ways) was left behind on the first leg.
for ((cx = -4; cx <= 3; cx++)); do
    for ((cz = -4; cz <= 3; cz++)); do
        [ -f "$saves/${cx}_${cz}.chunk" ] ||
            e2e_fail "chunk ($cx, $cz) of the start was never saved"
    done
done
# Chunks were saved as they fell behind, not only when the game closed...
behind=$(find "$saves" -name '*.chunk' ! -newermt "@$close_started" | wc -l)
[ "$behind" -ge 64 ] || e2e_fail "only $behind chunks were saved while playing"
# ... and the close saved the chunk underfoot, which was loaded then.
read -r x _ z <<<"$saved"
underfoot=$(awk -v x="$x" -v z="$z" '
    function floor(v) { return v == int(v) || v > 0 ? int(v) : int(v) - 1 }
    BEGIN { printf "%d_%d.chunk", floor(floor(x) / 16), floor(floor(z) / 16) }')
[ -f "$saves/$underfoot" ] && [ "$(stat -c %Y "$saves/$underfoot")" -ge "$close_started" ] ||
    e2e_fail "the chunk underfoot ($underfoot) was not saved on closing"

# Levelling off. Every sample is taken in the same state, landed at a point of the star after
# the world has (mostly) finished loading, and minute m + 5 lands on the same point as minute m
# after the same leg, so a healthy game holds about the same chunks in both laps: the second
# lap's peaks are compared with the first's. Peaks, not single points: on a busy machine a
# sample can come before the world has filled in (a first minute of 230 buffers against 288 at
# the same point five minutes later was seen), while a leak raises every later sample. The
# margins are about twice the spread of healthy runs (second-lap peaks up to 6 % more buffers and
# 13 MiB more memory than the first's).
n=${#SAMPLES[@]}
[ "$n" -ge 2 ] || e2e_fail "the machine was too slow: $n minute(s) played"
mapfile -t rss < <(sample_column 3)
mapfile -t buffers < <(sample_column 4)
# Four buffers for each chunk that can be loaded at once (at most 229 columns lie within the
# unload distance, plus four stale arrivals per upkeep), and the sky's and creatures' few.
BUFFER_CEILING=1000
for ((i = 0; i < n; i++)); do
    [ "${buffers[i]}" -le "$BUFFER_CEILING" ] ||
        e2e_fail "minute $((i + 1)): ${buffers[i]} live GL buffers, more than the world can hold"
done
e2e_log "minute 1: ${rss[0]} MiB, ${buffers[0]} buffers;" \
    "minute $n: ${rss[n - 1]} MiB, ${buffers[n - 1]} buffers"
if [ "$n" -ge 6 ]; then
    peak1=0 peak2=0 buffers1=0 buffers2=0
    for ((i = 0; i < n; i++)); do
        if [ "$i" -lt 5 ]; then
            [ "${rss[i]}" -le "$peak1" ] || peak1=${rss[i]}
            [ "${buffers[i]}" -le "$buffers1" ] || buffers1=${buffers[i]}
        else
            [ "${rss[i]}" -le "$peak2" ] || peak2=${rss[i]}
            [ "${buffers[i]}" -le "$buffers2" ] || buffers2=${buffers[i]}
        fi
    done
    [ $((buffers2 * 100)) -le $((buffers1 * 115 + 800)) ] ||
        e2e_fail "live GL buffers peaked at $buffers1 in the first lap, $buffers2 in the second"
    [ "$peak2" -le $((peak1 + 32)) ] ||
        e2e_fail "resident memory peaked at $peak1 MiB in the first lap, $peak2 MiB in the second"
else
    # Too short for a second lap: only gross growth shows.
    [ $((buffers[n - 1] * 2)) -le $((buffers[0] * 3)) ] ||
        e2e_fail "live GL buffers grew from ${buffers[0]} to ${buffers[n - 1]}"
    [ "${rss[n - 1]}" -le $((rss[0] + 48)) ] ||
        e2e_fail "resident memory grew from ${rss[0]} MiB to ${rss[n - 1]} MiB"
fi
e2e_pass
