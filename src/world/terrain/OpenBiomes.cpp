/*
 * Fills single columns of the grassland, sea and flower meadow biomes, bottom to top, around a
 * surface height h given by the caller. The two green biomes share placeGrassyGround and differ in
 * what may grow at h + 1, while the sea lays its own bed and water.
 */
#include "world/Chunk.h"
#include "world/RandomGenerator.h"
#include "world/decorators/TreeDecorator.h"
#include "world/decorators/WeedDecorator.h"
#include "world/terrain/BiomeColumns.h"

using dice::oneIn;

namespace {

constexpr int TREE_HEIGHT = 5;
// Water fills every open cell up to this height.
constexpr int SEA_LEVEL = 35;

// Grass on top, a few layers of dirt, stone below: the ground of both green biomes.
void placeGrassyGround(Chunk& chunk, int x, int y, int z, int h) {
    if (y == h) {
        chunk.setBlock(x, y, z, BLOCK_GRASS);
    } else if (y >= h - TOPSOIL_DEPTH && y < h) {
        chunk.setBlock(x, y, z, BLOCK_DIRT);
    } else if (y < h) {
        chunk.setBlock(x, y, z, BLOCK_STONE);
    }
}

} // namespace

void fillGrasslandColumn(Chunk& chunk, int x, int z, int h) {
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        if (y == h + 1 && oneIn(20)) {
            if (oneIn(2)) {
                WeedDecorator::placeWeedAt(chunk, x, y, z, false);
            } else {
                // The rest of the loop writes nothing above h + 1, so it leaves the tree's upper
                // blocks in this column alone.
                TreeDecorator::placeTreeAt(chunk, x, y, z, TREE_HEIGHT);
            }
        } else {
            placeGrassyGround(chunk, x, y, z, h);
        }
    }
}

void fillSeaColumn(Chunk& chunk, int x, int z, int h) {
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        // The bed ends at h - 1 and the cell at h is water, as clampHeight keeps h at 35 or less.
        // With h = 34, sand ends at 33, water fills 34 and 35, and barrels may float at 36.
        if (y >= h - TOPSOIL_DEPTH && y < h) {
            chunk.setBlock(x, y, z, BLOCK_SAND2);
        } else if (y < h) {
            chunk.setBlock(x, y, z, BLOCK_STONE);
        } else if (y <= SEA_LEVEL) {
            chunk.setBlock(x, y, z, BLOCK_WATER);
        } else if (y == SEA_LEVEL + 1 && oneIn(128)) {
            chunk.setBlock(x, y, z, BLOCK_BARRELS);
        }
    }
}

void fillFlowerMeadowColumn(Chunk& chunk, int x, int z, int h) {
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        if (y == h + 1 && oneIn(20)) {
            WeedDecorator::placeWeedAt(chunk, x, y, z, true);
        } else {
            placeGrassyGround(chunk, x, y, z, h);
        }
    }
}
