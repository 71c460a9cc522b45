#!/usr/bin/env bash
# Times the real game swap to swap at a place, as a player standing there sees it:
#   scripts/swaptime.sh BUILD_DIR X Y Z [HX HY HZ [SKIP_S [MEASURE_S]]]
# starts BUILD_DIR/orvalune in a fresh world with its player record at X Y Z (the feet), turns the
# view towards the heading HX HY HZ (the start view if none; to the nearest motion event, about
# half a degree, see tests/e2e/lib.sh), lets SKIP_S seconds pass (default 35: the world loads,
# the player lands), then prints tools/swaptime's report over the next MEASURE_S seconds
# (default 20). The heading of a benchmark view (bench/frame/FrameViews.h) can be given as is.
# With SWAPTIME_SHOT set to a file name it also takes a screenshot of the view at the end.
# Put it on idle cores, e.g. flock /tmp/orvalune-bench.lock taskset -c 11-14 scripts/swaptime.sh ...
# SWAPTIME_VIEW_DISTANCE=N starts the game with that view distance (default: the settings' 8).
# SWAPTIME_FLY=CLICKS flies instead of standing: once loading is over (about 17 s in) the player
# turns creative mode on and collision off, turns the wheel up CLICKS times (10: 26 blocks a
# second) and holds w, through the measured seconds; give a SKIP_S past that, e.g. 22.
set -u
[ $# -ge 4 ] || { sed -n 2,14p "$0" >&2; exit 2; }
build=$(realpath "$1")
x=$2 y=$3 z=$4 hx=${5:-0} hy=${6:--0.5} hz=${7:-2} skip=${8:-35} measure=${9:-20}
# Motion events from the start view (0, -0.5, 2): to the right (towards -x) and downwards.
read -r yaw pitch < <(awk -v x="$hx" -v y="$hy" -v z="$hz" 'BEGIN {
    deg = 180 / atan2(0, -1); step = 299 / 600
    down = atan2(-y, sqrt(x * x + z * z)) * deg - atan2(0.5, 2) * deg
    right = atan2(-x, z) * deg
    printf "%d %d\n", (right >= 0 ? right / step + 0.5 : right / step - 0.5),
        (down >= 0 ? down / step + 0.5 : down / step - 0.5) }')
source_dir=$(realpath "$(dirname "$0")/..")
shim="$build/tools/libswaptime.so"
[ -f "$shim" ] || { echo "missing $shim: build the swaptime target" >&2; exit 2; }

. "$source_dir/tests/e2e/lib.sh"
E2E_NAME=swaptime
e2e_init "$build/orvalune" "$build/tools/wmclose/wmclose" "$source_dir"
printf '%s %s %s\n0\n' "$x" "$y" "$z" >"$E2E_SCRATCH/playerdata.txt"
report="$E2E_SCRATCH/swaps.txt"
E2E_LAUNCHER=(env "LD_PRELOAD=$shim" "SWAPTIME_SKIP=$skip" "SWAPTIME_SECONDS=$measure"
              "SWAPTIME_FILE=$report")
e2e_start ${SWAPTIME_VIEW_DISTANCE:+--set "view_distance=$SWAPTIME_VIEW_DISTANCE"}
e2e_find_window
e2e_look "$yaw" "$pitch"
if [ -n "${SWAPTIME_FLY:-}" ]; then
    # Loading ends after 16 s of frames and grounds the player: creative mode goes on after it.
    sleep 17
    until e2e_key_expect c 'Creative mode: ' &&
        grep 'Creative mode: ' "$E2E_OUT" | tail -n 1 | grep -q 'true'; do
        sleep 1
    done
    e2e_key_expect o 'canCollide toggled: '
    xdotool click --repeat "$SWAPTIME_FLY" --delay 20 4
    e2e_key_expect z 'Position: '
    xdotool keydown w
fi
e2e_poll $((skip + 2 * measure + 30)) test -s "$report" || e2e_fail "no report from the shim"
if [ -n "${SWAPTIME_FLY:-}" ]; then
    xdotool keyup w
    e2e_key_expect z 'Position: '
    grep 'Position: ' "$E2E_OUT" | tail -n 2 | sed 's/^/flight /'
fi
e2e_alive || e2e_fail "the game ended early"
[ -z "${SWAPTIME_SHOT:-}" ] || e2e_screenshot "$SWAPTIME_SHOT"
cat "$report"
