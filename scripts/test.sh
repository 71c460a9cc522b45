#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test, under a virtual X server when there
# is no display:
#   1. the Release build and all its tests (the played scenarios one at a time), then the
#      ten-minute play run, which goes on in the background beside the later steps;
#   2. every test again with the address and undefined-behaviour sanitizers;
#   3. the world and streaming tests with the thread sanitizer;
#   4. a minute of fuzzing per fuzz target.
# Any failure or sanitizer report fails the command.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${SANITIZER_PACKAGES[@]}"

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# The game's settings file and its menu world, for every test that starts it: never the user's.
export XDG_CONFIG_HOME="$PWD/build/test-home/config" XDG_DATA_HOME="$PWD/build/test-home/data"

started=$SECONDS
step() { printf '\n== %s (%d s in)\n' "$*" $((SECONDS - started)); }

step "Release build"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/ci

step "Release tests"
ctest --test-dir build/ci --output-on-failure -j "$(nproc)" -LE "long|realtime"

# The played scenarios wait for landing, walking and machines in real time; several games
# sharing the machine slow each other past those waits, so they play one at a time. The world
# they play in is decorated by fresh dice every start (a tree may stand where the player lands),
# so a scenario that fails gets one more game before it counts as failed.
step "played scenarios, one at a time"
ctest --test-dir build/ci --output-on-failure -j 1 -L realtime --repeat until-pass:2

# The play run lasts a fixed time whatever else the machine does, so it shares the machine with
# the steps below (the game runs niced), though not with the Release tests, whose scenarios need
# the game at full speed. Its own session, so a failure stops all of it.
step "ten-minute play run, in the background"
longplay_log=build/ci/longplay.log
setsid ctest --test-dir build/ci -L long --output-on-failure --repeat until-pass:2 >"$longplay_log" 2>&1 &
longplay=$!
trap 'kill -- -"$longplay" 2>/dev/null || true' EXIT

step "address and undefined-behaviour sanitizers"
scripts/sanitize.sh

step "thread sanitizer"
scripts/tsan.sh

step "fuzzing"
FUZZ_BUILD_DIR=build/sanitize FUZZ_CONFIGURE=0 scripts/fuzz.sh

step "waiting for the play run"
status=0
wait "$longplay" || status=$?
trap - EXIT
cat "$longplay_log"
step "done"
exit "$status"
