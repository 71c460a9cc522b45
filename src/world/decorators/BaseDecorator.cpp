/*
 * Places one of three small clusters, chosen by a single roll: a brick with a block on top, in two
 * kinds, or a cross of tires.
 */
#include "world/decorators/BaseDecorator.h"

#include "world/Chunk.h"
#include "world/RandomGenerator.h"

using dice::roll;

void BaseDecorator::placeWeedAt(Chunk& chunk, int x, int y, int z) {
    switch (roll(3)) {
    case 0:
        chunk.setBlock(x, y, z, BLOCK_BRICK5);
        chunk.setBlock(x, y + 1, z, BLOCK_EARTH_BLOCK);
        break;
    case 1:
        chunk.setBlock(x, y, z, BLOCK_TIRE);
        // The arms reach one column to each side: at x = 0 the one at x - 1 lies outside the chunk
        // and is lost.
        chunk.setBlock(x, y + 1, z, BLOCK_TIRE);
        chunk.setBlock(x + 1, y, z, BLOCK_TIRE);
        chunk.setBlock(x - 1, y, z, BLOCK_TIRE);
        chunk.setBlock(x, y, z - 1, BLOCK_TIRE);
        chunk.setBlock(x, y, z + 1, BLOCK_TIRE);
        break;
    default:
        chunk.setBlock(x, y, z, BLOCK_BRICK5);
        chunk.setBlock(x, y + 1, z, BLOCK_COMPUTER);
        break;
    }
}
