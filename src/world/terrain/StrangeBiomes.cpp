/*
 * Fills single columns of the lunar plain, desert and nano field biomes, bottom to top, around a
 * surface height h. One cell above the surface the dice may place a prop or, far more rarely, a
 * large structure. The structPlaced flag belongs to the caller and is set here, so columns that
 * share it get at most one structure between them.
 */
#include "world/Chunk.h"
#include "world/RandomGenerator.h"
#include "world/decorators/DesertDecorator.h"
#include "world/decorators/LunarDecorator.h"
#include "world/decorators/NanoDecorator.h"
#include "world/terrain/BiomeColumns.h"

using dice::oneIn;
using dice::roll;

namespace {

// Nano cubes start below this height, so even a 16-high one stays under the ceiling.
constexpr int NANO_STRUCTURE_CEILING = 112;

} // namespace

void fillLunarPlainColumn(Chunk& chunk, int x, int z, int h, bool& structPlaced) {
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        if (y == h + 1 && oneIn(20)) {
            if (oneIn(20)) {
                LunarDecorator::placePropAt(chunk, x, y, z);
            } else if (oneIn(256) && !structPlaced) {
                // No x or z is passed: this column settles when a structure appears and at what
                // height, not where in the chunk.
                LunarDecorator::placeStructureAt(chunk, h, 4 + roll(4));
                structPlaced = true;
            }
        } else if (y == h) {
            chunk.setBlock(x, y, z, BLOCK_BEDROCK);
        } else if (y >= h - TOPSOIL_DEPTH && y < h) {
            chunk.setBlock(x, y, z, BLOCK_DIRT);
        } else if (y < h) {
            chunk.setBlock(x, y, z, oneIn(2) ? BLOCK_BLUE_BRICK2 : BLOCK_CRYSTAL1);
        }
    }
}

void fillDesertColumn(Chunk& chunk, int x, int z, int h, bool& structPlaced) {
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        if (y == h + 1 && oneIn(20)) {
            if (oneIn(40)) {
                DesertDecorator::placePropAt(chunk, x, y, z);
            } else if (oneIn(240) && !structPlaced) {
                // Set before the choice below, so a pyramid and the other structure use up the
                // same single allowance.
                structPlaced = true;
                if (oneIn(2)) {
                    DesertDecorator::placePyramidAt(chunk, h);
                } else {
                    DesertDecorator::placeStructureAt(chunk, h);
                }
            }
        } else if (y == h) {
            BlockID top = BLOCK_CRACKED_SAND;
            // Here y equals h, so this picks out columns clamped from above: a noise height of 72
            // becomes 59 and gets this top, while one of 20 becomes 39 and gets the other.
            if (y == DESERT_TOP) {
                top = BLOCK_SAND2;
            } else if (y == DESERT_BOTTOM) {
                top = BLOCK_CUT_SANDSTONE;
            }
            chunk.setBlock(x, y, z, top);
        } else if (y >= h - TOPSOIL_DEPTH && y < h) {
            chunk.setBlock(x, y, z, BLOCK_SANDSTONE);
        } else if (y < h) {
            chunk.setBlock(x, y, z, oneIn(10) ? BLOCK_SCRAP_PILE : BLOCK_DARK_SAND);
        }
    }
}

void fillNanoFieldColumn(Chunk& chunk, int x, int z, int h, bool& structPlaced) {
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        if (y == h + 1 && oneIn(20)) {
            if (oneIn(40)) {
                NanoDecorator::placePropAt(chunk, x, y, z);
            } else if (oneIn(80) && !structPlaced) {
                structPlaced = true;
                // The roll's range shrinks as the surface rises, and h must stay below 112 for it
                // to be positive. The corner pillar, with h = Chunk::SIZE_Y, never gets here
                // because the loop ends before h + 1.
                NanoDecorator::placeStructureAt(chunk, h + roll(NANO_STRUCTURE_CEILING - h));
            }
        } else if (y == h) {
            chunk.setBlock(x, y, z, onChunkRim(x, z) ? BLOCK_GREEN_BRICK : BLOCK_CANDY_BLOCK);
        } else if (y < h) {
            // The floor and a ceiling of the same thickness hanging from the top.
            chunk.setBlock(x, y, z, oneIn(10) ? BLOCK_SCRAP_PILE : BLOCK_GREEN_BRICK);
            // Mirrors the floor cell: y = 0 goes to the topmost cell and y = h - 1 to SIZE_Y - h,
            // giving h layers of ceiling.
            chunk.setBlock(x, Chunk::SIZE_Y - 1 - y, z,
                           oneIn(10) ? BLOCK_SCRAP_PILE : BLOCK_GREEN_BRICK);
        }
    }
}
