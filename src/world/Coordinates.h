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
