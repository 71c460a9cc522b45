/*
 * Picks one plant with up to three draws and writes it; grass is the fallback when no other plant
 * is chosen.
 */
#include "world/decorators/WeedDecorator.h"

#include "world/Chunk.h"
#include "world/RandomGenerator.h"

using dice::pick;
using dice::roll;

namespace {

constexpr BlockID FLOWERS[] = {BLOCK_FLOWER1, BLOCK_FLOWER2, BLOCK_FLOWER3, BLOCK_FLOWER4,
                               BLOCK_FLOWER5};

} // namespace

void WeedDecorator::placeWeedAt(Chunk& chunk, int x, int y, int z, bool flowersOnly) {
    int fonly = roll(3);
    if (flowersOnly) {
        fonly = 1;
    }
    BlockID plant = BLOCK_GRASS_DOODADD;
    // A second roll of 0 keeps the grass, so flowersOnly, which forces 1 here, rules out cabbages
    // but not tufts.
    if (fonly == 1 && roll(2) != 0) {
        plant = pick(FLOWERS);
    } else if (fonly == 2 && roll(2) != 0) {
        plant = BLOCK_CABBAGE;
    }
    chunk.setBlock(x, y, z, plant);
}
