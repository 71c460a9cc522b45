#!/usr/bin/env bash
# Builds the world streaming test with the thread sanitizer and runs it: the worker thread, the
# two queues and the shutdown must show no data race.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALUNE_TSAN=ON \
    -DORVALUNE_BENCH=OFF
ninja -C "$build" world_streaming_test
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
    "$build/tests/world/world_streaming_test"
