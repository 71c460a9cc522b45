/*
 * Places one of six supplies with its base at the given cell, chosen by a single roll; they range
 * from a lone block to a two by two panel.
 */
#include "world/decorators/BunkerDecorator.h"

#include "world/Chunk.h"
#include "world/RandomGenerator.h"

using dice::roll;

void BunkerDecorator::placeThingAt(Chunk& chunk, int x, int y, int z) {
    switch (roll(6)) {
    case 0:
        chunk.setBlock(x, y, z, BLOCK_JETPACK);
        break;
    case 1:
        chunk.setBlock(x, y, z, BLOCK_ATOM);
        break;
    case 2:
        chunk.setBlock(x, y, z, BLOCK_MILK);
        break;
    case 3:
        chunk.setBlock(x, y, z, BLOCK_BOX);
        chunk.setBlock(x, y + 1, z, BLOCK_BOX);
        break;
    case 4:
        chunk.setBlock(x, y + 1, z, BLOCK_CRYSTAL_BALL);
        chunk.setBlock(x, y, z, BLOCK_BRICK2);
        break;
    // The panel grows towards +x and up, so in the chunk's last column only its left half is kept.
    default:
        chunk.setBlock(x, y, z, BLOCK_MILITARY_BLOCK);
        chunk.setBlock(x, y + 1, z, BLOCK_MILITARY_BLOCK);
        chunk.setBlock(x + 1, y, z, BLOCK_MILITARY_BLOCK);
        chunk.setBlock(x + 1, y + 1, z, BLOCK_MILITARY_BLOCK);
        break;
    }
}
