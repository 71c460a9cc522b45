# Harness for the end-to-end scenarios; source it, then call e2e_init "$@".
# Each scenario gets its own X server and its own scratch working directory, so scenarios can run
# in parallel with each other and with the GL unit tests. Every wait is bounded: a scenario fails
# with the tail of the game's output instead of hanging.
#
# Scenario arguments: <game binary> <wmclose binary> <source dir>.
# E2E_KEEP=1 keeps the scratch directory (it is always kept when a scenario fails).
# E2E_IMPORTS=<dir> takes the run-time assets (shaders/, textures/) from <dir> instead of the
# source tree's src/imports.

set -u

E2E_GAME=""
E2E_WMCLOSE=""
E2E_SOURCE=""
E2E_SCRATCH=""
E2E_XVFB_PID=""
E2E_PID=""
E2E_WIN=""
E2E_RUN=0
E2E_OUT=""
E2E_ERR=""
E2E_STATUS=""
E2E_FAILED=0
# Words put before the game's command line, e.g. (nice -n 10) or (env NAME=value); none by
# default.
E2E_LAUNCHER=()
E2E_NAME=$(basename "${0%.sh}")

# Pause between taps: the game acts on a key in its next frame, and a frame under a software
# renderer takes tens of milliseconds.
E2E_KEY_GAP=${E2E_KEY_GAP:-0.4}

e2e_log() { printf '[%s] %s\n' "$E2E_NAME" "$*"; }

e2e_tail() {
    local label=$1 file=$2
    [ -n "$file" ] && [ -f "$file" ] || return 0
    printf -- '--- last lines of %s (%s) ---\n' "$label" "$file"
    tail -n 25 "$file" | cat -v
}

e2e_fail() {
    E2E_FAILED=1
    printf '[%s] FAIL: %s\n' "$E2E_NAME" "$*" >&2
    e2e_tail "game stdout" "$E2E_OUT" >&2
    e2e_tail "game stderr" "$E2E_ERR" >&2
    exit 1
}

e2e_cleanup() {
    if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
        kill -KILL "$E2E_PID" 2>/dev/null
        wait "$E2E_PID" 2>/dev/null
    fi
    if [ -n "$E2E_XVFB_PID" ] && kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
        kill -TERM "$E2E_XVFB_PID" 2>/dev/null
        e2e_poll 5 e2e_x_ended || kill -KILL "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
    fi
    if [ -n "$E2E_SCRATCH" ]; then
        if [ "$E2E_FAILED" = 1 ] || [ "${E2E_KEEP:-0}" = 1 ]; then
            printf '[%s] scratch directory kept: %s\n' "$E2E_NAME" "$E2E_SCRATCH" >&2
        else
            rm -rf "$E2E_SCRATCH"
        fi
    fi
}

# e2e_poll SECONDS COMMAND... : true as soon as COMMAND succeeds, false after SECONDS.
e2e_poll() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    while ! "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

e2e_x_ended() { ! kill -0 "$E2E_XVFB_PID" 2>/dev/null; }
e2e_display_ready() { [ -s "$E2E_SCRATCH/.display" ]; }

e2e_start_x() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_SCRATCH/.display" \
        >"$E2E_SCRATCH/.xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    e2e_poll 15 e2e_display_ready || e2e_fail "the X server did not start: $(cat "$E2E_SCRATCH/.xvfb.log")"
    DISPLAY=":$(head -n 1 "$E2E_SCRATCH/.display")"
    export DISPLAY
}

e2e_init() {
    [ $# -ge 3 ] || { echo "usage: $0 <game> <wmclose> <source dir>" >&2; exit 2; }
    E2E_GAME=$(realpath "$1")
    E2E_WMCLOSE=$(realpath "$2")
    E2E_SOURCE=$(realpath "$3")
    [ -x "$E2E_GAME" ] || { echo "not executable: $E2E_GAME" >&2; exit 2; }
    [ -x "$E2E_WMCLOSE" ] || { echo "not executable: $E2E_WMCLOSE" >&2; exit 2; }
    local tool
    for tool in Xvfb xdotool /usr/bin/import /usr/bin/identify /usr/bin/convert stdbuf; do
        command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 2; }
    done
    E2E_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/orvalune-$E2E_NAME.XXXXXX")
    trap e2e_cleanup EXIT
    # The game's settings file and its menu world live under these: never the user's own.
    export XDG_CONFIG_HOME="$E2E_SCRATCH/config" XDG_DATA_HOME="$E2E_SCRATCH/data"
    mkdir -p "$E2E_SCRATCH/src"
    ln -s "$(realpath "${E2E_IMPORTS:-$E2E_SOURCE/src/imports}")" "$E2E_SCRATCH/src/imports"
    e2e_start_x
    e2e_log "scratch $E2E_SCRATCH, display $DISPLAY"
}

e2e_alive() { [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; }
e2e_ended() { ! e2e_alive; }

# Starts the game in the scratch directory; run N writes run-N.out and run-N.err there.
e2e_start() {
    E2E_RUN=$((E2E_RUN + 1))
    E2E_OUT="$E2E_SCRATCH/run-$E2E_RUN.out"
    E2E_ERR="$E2E_SCRATCH/run-$E2E_RUN.err"
    E2E_STATUS=""
    E2E_WIN=""
    E2E_YAW=0
    E2E_PITCH=0
    # Line-buffered, as on a terminal, so that messages can be awaited while the game runs.
    (cd "$E2E_SCRATCH" && exec "${E2E_LAUNCHER[@]}" stdbuf -oL -eL "$E2E_GAME" "$@") \
        >"$E2E_OUT" 2>"$E2E_ERR" &
    E2E_PID=$!
    e2e_log "run $E2E_RUN started (pid $E2E_PID)"
}

# Sets E2E_WIN to the game's window, placed at the screen's corner as a window manager would
# (without one the window hangs off the screen by a pixel, which crops screenshots).
e2e_find_window() {
    local title=${1:-^Orvalune\$}
    E2E_WIN=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -n 1)
    [ -n "$E2E_WIN" ] || e2e_fail "no visible window named $title within 30 s"
    timeout 10 xdotool windowmove --sync "$E2E_WIN" 0 0 >/dev/null 2>&1 ||
        e2e_fail "cannot move window $E2E_WIN to the screen's corner"
    xdotool mousemove --window "$E2E_WIN" 400 300
    timeout 10 xdotool windowfocus --sync "$E2E_WIN" 2>/dev/null ||
        e2e_fail "cannot focus window $E2E_WIN"
}

e2e_window_title() { xdotool getwindowname "$E2E_WIN"; }

# Number of output lines of the current run that hold TEXT (fixed string).
e2e_count() { grep -c -F -- "$1" "$E2E_OUT" 2>/dev/null || true; }

e2e_has_at_least() { [ "$(e2e_count "$1")" -ge "$2" ]; }

# e2e_wait_for TEXT [COUNT] [SECONDS]: waits until COUNT output lines hold TEXT.
e2e_wait_for() {
    local text=$1 count=${2:-1} limit=${3:-30}
    local deadline=$((SECONDS + limit))
    until e2e_has_at_least "$text" "$count"; do
        e2e_alive || e2e_fail "the game ended while waiting for '$text'"
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "'$text' (x$count) not printed within $limit s"
        sleep 0.1
    done
}

# Taps each key in turn (xdotool key names: w, h, 1, space, Up ...).
e2e_key() {
    local key
    for key in "$@"; do
        e2e_alive || e2e_fail "the game ended before key $key"
        xdotool key --delay 30 "$key"
        sleep "$E2E_KEY_GAP"
    done
}

# e2e_key_expect KEY TEXT [SECONDS]: taps KEY and waits for one more output line holding TEXT.
e2e_key_expect() {
    local key=$1 text=$2 limit=${3:-10}
    local before
    before=$(e2e_count "$text")
    xdotool key --delay 30 "$key"
    e2e_wait_for "$text" $((before + 1)) "$limit"
}

# e2e_hold KEY SECONDS: holds a key down, as a player walking does.
e2e_hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
    sleep "$E2E_KEY_GAP"
}

# e2e_drag X Y MOVES: presses the left button at (X, Y) of the window and wiggles the pointer
# there MOVES times by one pixel; each motion event turns the view by an angle that depends on
# where the pointer is, so the turn is set by the place and the number of moves.
e2e_drag() {
    local x=$1 y=$2 moves=$3
    local args=() i
    for ((i = 0; i < moves; i++)); do
        args+=(mousemove --window "$E2E_WIN" "$x" $((y - (i % 2 == 0 ? 1 : 0))))
    done
    xdotool mousemove --window "$E2E_WIN" "$x" "$y" mousedown 1
    ((moves == 0)) || xdotool "${args[@]}"
    # The move back to the spot is one more motion event, even where the pointer is there already.
    xdotool mousemove --window "$E2E_WIN" "$x" "$y" mouseup 1
    sleep "$E2E_KEY_GAP"
}

# Aiming. A motion event turns the view by (pointer - 300) / 600 degrees on each axis in the
# 800 x 600 window, about half a degree at the window's edge. Every run starts looking 14 degrees
# below level along +z; E2E_YAW and E2E_PITCH count the motion events the view has turned since
# then, to the right (towards -x) and downwards.
E2E_YAW=0
E2E_PITCH=0

# e2e_look YAW PITCH: turns the view to YAW and PITCH motion events from the start view.
e2e_look() {
    local yaw=$(($1 - E2E_YAW)) pitch=$(($2 - E2E_PITCH))
    # A drag of N moves is N + 1 events. The turns to the right wiggle below the centre's row and
    # those to the left above it, so that a turn and its way back tilt the view by nothing.
    if ((pitch > 0)); then e2e_drag 300 599 $((pitch - 1)); fi
    if ((pitch < 0)); then e2e_drag 300 2 $((-pitch - 1)); fi
    if ((yaw > 0)); then e2e_drag 599 301 $((yaw - 1)); fi
    if ((yaw < 0)); then e2e_drag 1 300 $((-yaw - 1)); fi
    E2E_YAW=$1
    E2E_PITCH=$2
}

# The player's 0.6-wide box rests on whichever block holds one of its four bottom corners, and
# the player often stands on a block's edge or corner (the start spot, x 0 and z 2, is the corner
# of four columns), where the block straight below the eye may be air. Looking about 70 degrees
# down along a diagonal, the view ray crosses the level of the feet some 0.4 beyond one corner
# on each axis, inside the block under that corner if it is the one that holds the player; the
# four diagonals cover the four corners.
E2E_UNDERFOOT=("90 114" "271 114" "452 114" "633 114")
# About 38 degrees down, 5 degrees to the right of each axis: the ground two blocks out, clear of
# the player's box, or the rim of a hole the player stands in. Off the axis, since a ray along it
# from x 0 runs on the boundary between two columns, where the rounding of the turns that led
# there picks the column.
E2E_AHEAD=("10 50" "191 50" "372 50" "553 50")

# e2e_frame_passed: returns once the game has run a frame after every key sent so far. The game
# runs a frame after each batch of input, and the second report is typed only once the first is
# out, so it comes in a later batch.
e2e_frame_passed() {
    e2e_key_expect z 'Position: '
    e2e_key_expect z 'Position: '
}

# e2e_act_answers TEXT: taps h and is true when the game answered with TEXT. An action on air or
# a placement the game refuses prints nothing.
e2e_act_answers() {
    local before
    before=$(e2e_count "$1")
    e2e_key h
    e2e_frame_passed
    e2e_has_at_least "$1" $((before + 1))
}

# e2e_act_aimed TEXT AIM...: tries the block action at each aim ("yaw pitch") in turn until the
# game answers TEXT, and leaves the view there. The round starts again for up to 30 s, since a
# chunk in reach may still be on its way from the worker.
e2e_act_aimed() {
    local text=$1 aim
    shift
    local deadline=$((SECONDS + 30))
    while :; do
        for aim in "$@"; do
            # shellcheck disable=SC2086
            e2e_look $aim
            e2e_act_answers "$text" && return 0
        done
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no aim of $* made h answer '$(cat -v <<<"$text")'"
    done
}

# e2e_pick_up TEXT: breaks (or in survival mode picks up) a block under the player's feet, which
# the game answers with TEXT.
e2e_pick_up() { e2e_act_aimed "$1" "${E2E_UNDERFOOT[@]}"; }

# e2e_put_back TEXT: puts the block in hand down, which the game answers with TEXT: where the view
# is (where the block came from, if the player still stands beside its hole), else under one of
# the box's corners or on the ground ahead (a player who fell into the hole stands in the cell).
e2e_put_back() { e2e_act_aimed "$1" "$E2E_YAW $E2E_PITCH" "${E2E_UNDERFOOT[@]}" "${E2E_AHEAD[@]}"; }

# e2e_build KEY NAME: in creative mode builds the block of tool KEY, called NAME, on the ground
# ahead, clear of the player's box, at the first of the aims (default E2E_AHEAD) where it stood:
# creative building says nothing, so each try is taken down again with the air tool, which names
# the block, and the one that stood is built again. Leaves the view at that aim.
e2e_build() {
    local key=$1 name=$2
    shift 2
    [ $# -gt 0 ] || set -- "${E2E_AHEAD[@]}"
    local built aim
    built=$'\e[41m\e[37mReclaimed: '"$name"$'\e[0m'
    local deadline=$((SECONDS + 30))
    while :; do
        for aim in "$@"; do
            # shellcheck disable=SC2086
            e2e_look $aim
            # The tool changes only after the frame that built: with the air tool in hand by
            # then, h would break instead.
            e2e_key "$key" h
            e2e_frame_passed
            e2e_key 1
            if e2e_act_answers "$built"; then
                e2e_key "$key" h
                e2e_frame_passed
                return 0
            fi
        done
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no aim of $* let $name be built"
    done
}

# e2e_screenshot FILE [SIZE]: the window's contents as a PNG of SIZE (default 800x600).
e2e_screenshot() {
    local file=$1 size=${2:-800x600}
    timeout 20 /usr/bin/import -window "$E2E_WIN" "png:$file" 2>"$E2E_SCRATCH/.import.err" ||
        e2e_fail "screenshot failed: $(cat "$E2E_SCRATCH/.import.err")"
    [ -s "$file" ] || e2e_fail "screenshot $file is empty"
    local got
    got=$(/usr/bin/identify -format '%wx%h' "$file")
    [ "$got" = "$size" ] || e2e_fail "screenshot is $got, expected $size"
}

# e2e_colours FILE [GEOMETRY]: number of distinct colours in the image or in a crop of it.
e2e_colours() {
    local file=$1 crop=${2:-}
    if [ -n "$crop" ]; then
        /usr/bin/convert "$file" -crop "$crop" +repage -format '%k' info:
    else
        /usr/bin/convert "$file" -format '%k' info:
    fi
}

# e2e_share FILE GEOMETRY R G B: percentage (0-100) of the crop's pixels within 3% of the colour.
e2e_share() {
    local file=$1 crop=$2 r=$3 g=$4 b=$5
    # Everything else goes black first: white pixels of the scene must not count as the colour.
    /usr/bin/convert "$file" -crop "$crop" +repage -fuzz 3% -fill black +opaque "rgb($r,$g,$b)" \
        -fill white -opaque "rgb($r,$g,$b)" -colorspace Gray -format '%[fx:round(100*mean)]' info:
}

# e2e_dark_share FILE GEOMETRY: percentage of the crop's pixels darker than 20% grey.
e2e_dark_share() {
    /usr/bin/convert "$1" -crop "$2" +repage -colorspace Gray -threshold 20% -negate \
        -format '%[fx:round(100*mean)]' info:
}

# Closes the window the way a window manager does and waits for the game to end.
e2e_close() {
    local limit=${1:-30}
    e2e_alive || e2e_fail "the game ended before it was closed"
    "$E2E_WMCLOSE" "$E2E_WIN" || e2e_fail "wmclose could not ask window $E2E_WIN to close"
    e2e_wait_exit "$limit"
}

# e2e_wait_exit SECONDS: waits for the game to end; kills it and fails after SECONDS.
e2e_wait_exit() {
    local limit=$1
    if ! e2e_poll "$limit" e2e_ended; then
        kill -KILL "$E2E_PID" 2>/dev/null
        wait "$E2E_PID" 2>/dev/null
        E2E_PID=""
        e2e_fail "the game did not end within $limit s of the close request (killed)"
    fi
    wait "$E2E_PID"
    E2E_STATUS=$?
    E2E_PID=""
    e2e_log "run $E2E_RUN ended with status $E2E_STATUS"
}

e2e_expect_status() {
    [ "$E2E_STATUS" = "$1" ] || e2e_fail "exit status $E2E_STATUS, expected $1"
}

# e2e_expect_stderr_clean [REGEX...]: every line on standard error must match one of the
# regular expressions (extended grep syntax, whole line).
e2e_expect_stderr_clean() {
    local unexpected
    if [ $# -eq 0 ]; then
        unexpected=$(cat "$E2E_ERR")
    else
        local patterns=() p
        for p in "$@"; do patterns+=(-e "^($p)\$"); done
        unexpected=$(grep -v -E "${patterns[@]}" "$E2E_ERR" || true)
    fi
    [ -z "$unexpected" ] || e2e_fail "unexpected standard error output: $(head -n 5 <<<"$unexpected")"
}

# e2e_output_holds FILE: the current run's output holds FILE's bytes as one block; each @NAME@
# in FILE stands for a block name the game chooses (any text within one line).
e2e_output_holds() {
    local text expected piece first=1
    text=$(<"$E2E_OUT")
    expected=$(<"$1")
    shopt -s extglob
    while :; do
        piece=${expected%%@NAME@*}
        if [ "$first" = 1 ]; then
            [[ $text == *"$piece"* ]] || return 1
            text=${text#*"$piece"}
            first=0
        else
            [[ $text == +([!$'\n'])"$piece"* ]] || return 1
            text=${text#+([!$'\n'])"$piece"}
        fi
        [[ $expected == *@NAME@* ]] || return 0
        expected=${expected#*@NAME@}
    done
}

# Prints "x y z" of the last position report of the current run.
e2e_last_position() {
    grep -a '^Position: ' "$E2E_OUT" | tail -n 1 | sed 's/^Position: //'
}

# e2e_report_position: presses z, checks the report's form and sets E2E_POSITION to "x y z".
E2E_POSITION=""
e2e_rule_follows_position() {
    local separator=$'\e[44m\e[37m=======================\e[0m'
    [ "$(grep -a -A 1 '^Position: ' "$E2E_OUT" | tail -n 1)" = "$separator" ]
}
e2e_report_position() {
    e2e_key_expect z 'Position: '
    # The rule is a line of its own, written just after the report.
    e2e_poll 5 e2e_rule_follows_position ||
        e2e_fail "the position report is not followed by the blue rule"
    E2E_POSITION=$(e2e_last_position)
}

# e2e_settle SECONDS: reports the position until two reports in a row agree (the player has
# landed); leaves the final "x y z" in E2E_POSITION.
e2e_settle() {
    local limit=$1
    local deadline=$((SECONDS + limit)) last=""
    while :; do
        e2e_report_position
        [ "$E2E_POSITION" = "$last" ] && break
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the player did not come to rest within $limit s"
        last=$E2E_POSITION
        sleep 0.5
    done
}

e2e_pass() {
    e2e_log "PASS"
    exit 0
}
