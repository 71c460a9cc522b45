/*
 * Places one of six laboratory fittings for a floor cell, chosen by a single roll. The caller
 * passes the floor cell in every case, and the height offset is applied here.
 */
#include "world/decorators/LabDecorator.h"

#include "world/Chunk.h"
#include "world/RandomGenerator.h"

using dice::roll;

namespace {

// The ceiling lies five above the floor cell, so things on it start six up.
constexpr int CEILING = 6;

} // namespace

void LabDecorator::placeThingAt(Chunk& chunk, int x, int y, int z) {
    // With the floor cell at y = 20 the ceiling is at 25 and top is 26, the first cell above it.
    const int top = y + CEILING;
    switch (roll(6)) {
    case 0:
        chunk.setBlock(x, top, z, BLOCK_FISH_BLOCK1);
        break;
    case 1:
        chunk.setBlock(x, top, z, BLOCK_FISH_BLOCK2);
        break;
    case 2:
        chunk.setBlock(x, top, z, BLOCK_METEORITE_BLOCK);
        // Fills top + 1 to top + 3 between the two meteorite blocks, which makes a column five
        // high, like the glass one below.
        for (int i = 1; i <= 3; ++i) {
            chunk.setBlock(x, top + i, z, BLOCK_ION_UPGRADE);
        }
        chunk.setBlock(x, top + 4, z, BLOCK_METEORITE_BLOCK);
        break;
    case 3:
        for (int i = 0; i <= 4; ++i) {
            chunk.setBlock(x, top + i, z, BLOCK_GLASS);
        }
        break;
    // The one case that builds from y instead of top, so it stands inside the room.
    case 4:
        chunk.setBlock(x, y, z, BLOCK_VALVE);
        chunk.setBlock(x, y + 1, z, BLOCK_SCHWIMMPANZER_BLOCK);
        chunk.setBlock(x, y + 2, z, BLOCK_VALVE);
        break;
    // Two by two towards +x; in the chunk's last column the half at x + 1 is dropped.
    default:
        chunk.setBlock(x, top, z, BLOCK_AMMO);
        chunk.setBlock(x, top + 1, z, BLOCK_AMMO);
        chunk.setBlock(x + 1, top, z, BLOCK_AMMO);
        chunk.setBlock(x + 1, top + 1, z, BLOCK_AMMO);
        break;
    }
}
