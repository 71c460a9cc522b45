/*
 * Builds the desert's props, cubes and pyramids straight into a chunk's blocks. The material of a
 * cube or pyramid is rolled once before the loops, so each is of one kind throughout.
 */
#include "world/decorators/DesertDecorator.h"

#include "world/Chunk.h"
#include "world/RandomGenerator.h"

using dice::pick;
using dice::roll;

namespace {

constexpr BlockID DESERT_PROPS[] = {BLOCK_MEATBALL, BLOCK_SITTING_FIGURE, BLOCK_BLACK_DWARF,
                                    BLOCK_GIGA_HEAD};
// Each layer is two narrower than the one below: 15, 13 and so on down to 1. A ninth would be
// empty.
constexpr int PYRAMID_LAYERS = 8;

} // namespace

void DesertDecorator::placePropAt(Chunk& chunk, int x, int y, int z) {
    chunk.setBlock(x, y, z, pick(DESERT_PROPS));
}

void DesertDecorator::placeStructureAt(Chunk& chunk, int structureY) {
    const BlockID Smaterial = roll(2) == 1 ? BLOCK_EMBLEM_BLOCK : BLOCK_SANDSTONE;
    // A roll of 5 gives an edge of 7: x and z run from 0 to 6, y from structureY to structureY +
    // 6.
    const int randSize = 2 + roll(14);
    for (int x = 0; x < randSize; ++x) {
        for (int z = 0; z < randSize; ++z) {
            for (int y = structureY; y < structureY + randSize; ++y) {
                chunk.setBlock(x, y, z, Smaterial);
            }
        }
    }
}

void DesertDecorator::placePyramidAt(Chunk& chunk, int structureY) {
    const BlockID Smaterial = roll(5) == 1 ? BLOCK_HAY : BLOCK_SANDSTONE;
    for (int x = 0; x < Chunk::SIZE_X; ++x) {
        for (int z = 0; z < Chunk::SIZE_Z; ++z) {
            for (int d = 0; d < PYRAMID_LAYERS; ++d) {
                // Both bounds are strict, so layer 0 covers 1 to 15 and leaves row 0 bare, and
                // layer 7 is the single column (8, 8).
                if (d < x && x < Chunk::SIZE_X - d && d < z && z < Chunk::SIZE_Z - d) {
                    chunk.setBlock(x, structureY + d, z, Smaterial);
                }
            }
        }
    }
}
