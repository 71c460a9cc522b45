/*
 * Builds a chunk's terrain column by column: generate clears the blocks, finds the biome and
 * height for each column's world position, and passes them to the filler for that biome.
 */
#include <algorithm>

#include "world/Chunk.h"
#include "world/RandomGenerator.h"
#include "world/terrain/BiomeColumns.h"
#include "world/terrain/BiomeTable.h"

// x and z count within the chunk. structPlaced is passed by reference so that a filler can see and
// set it for the columns after it; just three biomes take part.
void fillColumn(Chunk& chunk, int biome, int x, int z, int h, bool& structPlaced) {
    switch (biome) {
    case BIOME_GRASSLAND:
        fillGrasslandColumn(chunk, x, z, h);
        break;
    case BIOME_METAL_LATTICE:
        fillMetalLatticeColumn(chunk, x, z, h);
        break;
    case BIOME_SEA:
        fillSeaColumn(chunk, x, z, h);
        break;
    case BIOME_FLOWER_MEADOW:
        fillFlowerMeadowColumn(chunk, x, z, h);
        break;
    case BIOME_LUNAR_PLAIN:
        fillLunarPlainColumn(chunk, x, z, h, structPlaced);
        break;
    case BIOME_DESERT:
        fillDesertColumn(chunk, x, z, h, structPlaced);
        break;
    case BIOME_NANO_FIELD:
        fillNanoFieldColumn(chunk, x, z, h, structPlaced);
        break;
    case BIOME_LABORATORY:
        fillLaboratoryColumn(chunk, x, z, h);
        break;
    case BIOME_BASE:
        fillBaseColumn(chunk, x, z, h);
        break;
    // A biome code without a case of its own gets this terrain too, not an empty column.
    default:
        fillSlopeCavernColumn(chunk, x, z, h);
        break;
    }
}

void Chunk::generate() {
    // Dice-heavy biomes draw once per cell; one lock for the chunk instead of one per draw.
    RandomGenerator::Hold dice;
    std::fill(blocks.begin(), blocks.end(), BlockID(BLOCK_AIR));
    for (int x = 0; x < SIZE_X; ++x) {
        // At most one large structure per row of columns sharing an x.
        bool structPlaced = false;
        for (int z = 0; z < SIZE_Z; ++z) {
            // Were SIZE_X 16, x = 3 would be 35 in chunk 2 and -13 in chunk -1.
            const int wx = chunkPosition.x * SIZE_X + x;
            const int wz = chunkPosition.y * SIZE_Z + z;
            const int biome = biomeAt(wx, wz);
            fillColumn(*this, biome, x, z, columnHeight(biome, wx, wz), structPlaced);
        }
    }
}
