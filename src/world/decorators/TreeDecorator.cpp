/*
 * Grows a tree upwards one trunk block at a time, adding a leaf ring with each block from the
 * third on.
 */
#include "world/decorators/TreeDecorator.h"

#include "world/Chunk.h"

namespace {

// Leaves start at the trunk's third block.
constexpr int FIRST_LEAF_LEVEL = 2;

} // namespace

void TreeDecorator::placeTreeAt(Chunk& chunk, int x, int y, int z, int height) {
    for (int i = 0; i < height; ++i) {
        if (y + i >= Chunk::SIZE_Y) {
            return;
        }
        chunk.setBlock(x, y + i, z, BLOCK_WOOD1);
        if (i >= FIRST_LEAF_LEVEL) {
            // With height 4 the trunk fills y to y + 3 and the rings lie at y + 3 and y + 4, the
            // last one just above the trunk.
            const int ly = y + i + 1;
            chunk.setBlock(x, ly, z + 1, BLOCK_LEAVES);
            chunk.setBlock(x, ly, z - 1, BLOCK_LEAVES);
            chunk.setBlock(x + 1, ly, z, BLOCK_LEAVES);
            chunk.setBlock(x - 1, ly, z, BLOCK_LEAVES);
        }
    }
}
