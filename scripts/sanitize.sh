#!/usr/bin/env bash
# Builds every test with clang's address and undefined-behaviour sanitizers and runs them (the
# end-to-end scenarios run the sanitized game). Any report fails the test that made it.
# Needs a display for the GL tests; scripts/test.sh provides one.
#   SANITIZE_BUILD_DIR  build directory (default build/sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${SANITIZER_PACKAGES[@]}"
build=${SANITIZE_BUILD_DIR:-build/sanitize}

# clang: its sanitized builds compile in about half the time gcc takes. -O1 keeps the stacks
# readable and the run quick. The same build carries the fuzz targets (scripts/fuzz.sh runs
# them from here when told to), so the game's code carries the fuzzer's coverage hooks too.
flags="-O1 -fsanitize=fuzzer-no-link"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DORVALUNE_ASAN=ON -DORVALUNE_FUZZ=ON \
    -DORVALUNE_BENCH=OFF >/dev/null
cmake --build "$build"

# The software GL driver stays loaded to the end, so that what it keeps until exit is named in
# the leak report and matched by the suppressions instead of showing as an unknown module.
driver=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)
export LD_PRELOAD="${driver}${LD_PRELOAD:+:$LD_PRELOAD}"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# A sanitized kill costs seven times a plain one; the Release run does the full thousand.
export ORVALUNE_KILLS=${ORVALUNE_KILLS:-200}

# The ten-minute play run measures the plain build, which also runs the scenarios that need the
# game at full speed (scripts/test.sh); the sanitized game plays the start-up and close.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE "long|realtime"
