#pragma once

// World block coordinates to chunk coordinates and local offsets, rounding towards minus
// infinity: block -1 is chunk -1, local 15.
constexpr int chunkOf(int block) {
    return block >> 4;
}
constexpr int localOf(int block) {
    return block & 15;
}

static_assert(chunkOf(-1) == -1 && localOf(-1) == 15);
static_assert(chunkOf(-16) == -1 && localOf(-16) == 0);
static_assert(chunkOf(-17) == -2 && localOf(-17) == 15);
static_assert(chunkOf(17) == 1 && localOf(17) == 1);

// v truncated to an int after holding it within [-limit, limit] (NaN gives -limit), so that no
// far or broken coordinate reaches an undefined conversion. limit must fit an int.
constexpr int clampedInt(double v, double limit) {
    if (!(v > -limit)) {
        return static_cast<int>(-limit);
    }
    if (!(v < limit)) {
        return static_cast<int>(limit);
    }
    return static_cast<int>(v);
}
