#!/usr/bin/env bash
# Builds the world tests and the streaming soak with the thread sanitizer and runs them: the
# worker thread, the two queues, the shared dice and the shutdown must show no data race.
# Needs a display for the GL tests; scripts/test.sh provides one.
#   TSAN_BUILD_DIR  build directory (default build/tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${TSAN_BUILD_DIR:-build/tsan}
tests=(world_chunk_storage_test world_chunk_remesh_test world_chunk_file_test world_streaming_test
       world_autosave_test
       world_far_seer_test noise_tests terrain_tests soak_streaming_test)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALUNE_TSAN=ON \
    -DORVALUNE_BENCH=OFF >/dev/null
cmake --build "$build" --target "${tests[@]}"

# The suppressions name the software GL driver, which must then stay loaded to the end.
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
export LD_PRELOAD="${driver}${LD_PRELOAD:+:$LD_PRELOAD}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/sanitizers/tsan.supp ${TSAN_OPTIONS:-}"
pattern=$(IFS='|'; echo "^(${tests[*]})\$")
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -R "$pattern"
