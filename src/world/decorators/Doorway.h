#pragma once

#include "world/Chunk.h"

// Buildings that fill a whole chunk leave a two-wide doorway in the middle of a wall: the lunar
// base, the laboratory and the base biome's hidden storey.
constexpr int DOOR_LEFT = Chunk::SIZE_X / 2 - 1;
constexpr int DOOR_RIGHT = Chunk::SIZE_X / 2;
static_assert(Chunk::SIZE_X == Chunk::SIZE_Z, "one doorway fits the walls along x and along z");

constexpr bool isDoorway(int column) {
    return column == DOOR_LEFT || column == DOOR_RIGHT;
}
