/*
 * Writes the nano field's single kind of prop and its cubes, whose shell draws a block for each
 * cell through randomNanoBlock and so comes out as a patchwork.
 */
#include "world/decorators/NanoDecorator.h"

#include "world/Chunk.h"
#include "world/RandomGenerator.h"

using dice::pick;
using dice::roll;

namespace {

constexpr BlockID NANO_BLOCKS[] = {BLOCK_NANO1, BLOCK_NANO2, BLOCK_NANO3, BLOCK_NANO4,
                                   BLOCK_NANO5, BLOCK_NANO6, BLOCK_NANO7};

} // namespace

void NanoDecorator::placePropAt(Chunk& chunk, int x, int y, int z) {
    chunk.setBlock(x, y, z, BLOCK_WTF);
}

BlockID NanoDecorator::randomNanoBlock() {
    return pick(NANO_BLOCKS);
}

void NanoDecorator::placeStructureAt(Chunk& chunk, int structureY) {
    // A roll of 2 gives an edge of 14 and last = 13, the offset of the far faces on all three
    // axes.
    const int randSize = 12 + roll(5);
    const int last = randSize - 1;
    for (int x = 0; x < randSize; ++x) {
        for (int y = structureY; y < structureY + randSize; ++y) {
            for (int z = 0; z < randSize; ++z) {
                const bool shell = x == 0 || x == last || z == 0 || z == last || y == structureY ||
                                   y == structureY + last;
                // Inner cells are skipped, not cleared: terrain already inside the cube stays.
                if (shell) {
                    chunk.setBlock(x, y, z, randomNanoBlock());
                }
            }
        }
    }
}
