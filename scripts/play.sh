#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it from the repository root.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}"

cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALUNE_TESTS=OFF \
    -DORVALUNE_BENCH=OFF
cmake --build build/play --target orvalune wmclose

if [ -z "${DISPLAY:-}" ]; then
    echo "No display found (DISPLAY is unset): start the game from a desktop session." >&2
    exit 1
fi
exec ./build/play/orvalune "$@"
