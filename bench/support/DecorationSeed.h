#pragma once

#include <cstdint>

#include "world/RandomGenerator.h"

// The dice every benchmark decorates its world with, so that runs and builds draw and mesh the
// same chunks (tools/viewsearch picked the frame benchmark's views with it too).
constexpr std::uint32_t DECORATION_SEED = 20261221;

inline void reseedDecorations() {
    RandomGenerator::get_instance().reseed(DECORATION_SEED);
}
