/*
 * Writes the lunar props and a walled base that takes up the whole chunk. The base is built column
 * by column: floor, then the cells between floor and roof, then the roof, with the globes added
 * last. What a middle cell becomes depends on the order of the tests, from wall to back row to
 * side row to open room.
 */
#include "world/decorators/LunarDecorator.h"

#include "world/Chunk.h"
#include "world/RandomGenerator.h"
#include "world/decorators/Doorway.h"

using dice::pick;
using dice::roll;

namespace {

constexpr BlockID LUNAR_PROPS[] = {
    BLOCK_SPACE_DOODADD1,       BLOCK_FENCE_MODERN,         BLOCK_BLUE_BRICK1, BLOCK_BLUE_BRICK2,
    BLOCK_BLUE_BRICK_CHISELED1, BLOCK_BLUE_BRICK_CHISELED2, BLOCK_SCOPE};

// The last column along x and along z; the doorway is in the z = 0 wall, the globes above it.
constexpr int LAST = Chunk::SIZE_X - 1;

// Height plays no part, so the doorway columns 7 and 8 of the z = 0 wall stay open from floor to
// roof.
bool isWall(int x, int z) {
    return x == 0 || x == LAST || z == LAST || (z == 0 && !isDoorway(x));
}

} // namespace

void LunarDecorator::placePropAt(Chunk& chunk, int x, int y, int z) {
    chunk.setBlock(x, y, z, pick(LUNAR_PROPS));
}

void LunarDecorator::placeStructureAt(Chunk& chunk, int structureY, int structure_height) {
    const int sY = structureY;
    const int sh = structure_height;
    for (int x = 0; x <= LAST; ++x) {
        for (int z = 0; z <= LAST; ++z) {
            chunk.setBlock(x, sY, z, BLOCK_METAL);
            // With sY = 60 and sh = 4 the floor is at 60, the walls run from 61 to 64, the roof is
            // at 65 and the globes are at 66 and 67.
            for (int y = sY + 1; y <= sY + sh; ++y) {
                if (isWall(x, z)) {
                    // Rolled anew for each cell, so the two bricks mix within a wall.
                    chunk.setBlock(x, y, z, roll(2) == 1 ? BLOCK_BRICK6 : BLOCK_BRICK4);
                } else if (z == LAST - 1) {
                    // Consoles along the back wall.
                    if (y == sY + 1) {
                        chunk.setBlock(x, y, z,
                                       roll(2) == 1 ? BLOCK_ION_CROSS_SHIP_HULL : BLOCK_SHIP_HULL2);
                    } else {
                        // This row is tested before x == 1, so the corner cell (1, 14) gets
                        // consoles and not a prop.
                        chunk.setBlock(x, y, z, roll(2) == 1 ? BLOCK_ROCKET_ICON : BLOCK_COMPUTER);
                    }
                } else if (x == 1) {
                    if (y == sY + 1) {
                        chunk.setBlock(x, y, z, BLOCK_ORNAMENTAL_BRICK1);
                    } else if (y == sY + 2) {
                        placePropAt(chunk, x, y, z);
                    }
                } else {
                    // Carves the room and the doorway out of whatever terrain was there before.
                    chunk.setBlock(x, y, z, BLOCK_AIR);
                }
            }
            chunk.setBlock(x, sY + sh + 1, z, BLOCK_ORNAMENTAL_BRICK2);
        }
    }
    chunk.setBlock(DOOR_RIGHT, sY + sh + 2, 0, BLOCK_GLOBE1);
    chunk.setBlock(DOOR_LEFT, sY + sh + 2, 0, BLOCK_GLOBE2);
    chunk.setBlock(DOOR_RIGHT, sY + sh + 3, 0, BLOCK_GLOBE3);
    chunk.setBlock(DOOR_LEFT, sY + sh + 3, 0, BLOCK_GLOBE4);
}
