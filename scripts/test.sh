#!/usr/bin/env bash
# Installs what is missing, builds everything (Release) and runs every test, under a virtual
# X server when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/ci

# The streaming test once more under the thread sanitizer: the worker must race with nothing.
scripts/tsan-streaming.sh

run_tests=(ctest --test-dir build/ci --output-on-failure -j "$(nproc)")
if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1024x768x24" "${run_tests[@]}"
else
    "${run_tests[@]}"
fi
