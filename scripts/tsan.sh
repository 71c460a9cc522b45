#!/usr/bin/env bash
# Builds the tests labelled tsan (the world's and the streaming soak) with the thread sanitizer
# and runs them: the worker thread, the two queues, the shared dice and the shutdown must show no
# data race.
# Needs a display for the GL tests; scripts/test.sh provides one.
#   TSAN_BUILD_DIR  build directory (default build/tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${TSAN_BUILD_DIR:-build/tsan}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALUNE_TSAN=ON \
    -DORVALUNE_BENCH=OFF >/dev/null
# The set is the tests labelled tsan (THREADS in their CMake files); each is named after its
# program.
mapfile -t tests < <(ctest --test-dir "$build" -N -L tsan | sed -n 's/^ *Test *#[0-9]*: *//p')
[ "${#tests[@]}" -gt 0 ] || { echo "tsan.sh: no test carries the label tsan" >&2; exit 1; }
cmake --build "$build" --target "${tests[@]}"

# The suppressions name the software GL driver, which must then stay loaded to the end.
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
export LD_PRELOAD="${driver}${LD_PRELOAD:+:$LD_PRELOAD}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/sanitizers/tsan.supp ${TSAN_OPTIONS:-}"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -L tsan
