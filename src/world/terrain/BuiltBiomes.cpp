/*
 * Fills single columns of the metal lattice, laboratory, base and slope cavern biomes, from y = 0
 * to the top of the chunk. The caller gives local x and z and the surface height h, and blocks are
 * chosen by comparing y with h. The first matching branch claims a cell, so the order of the tests
 * matters, and a cell that matches none is left as it was. caveNoise serves the base biome, where
 * it helps decide which deep rock stays.
 */
#include "world/Chunk.h"
#include "world/RandomGenerator.h"
#include "world/decorators/BaseDecorator.h"
#include "world/decorators/BunkerDecorator.h"
#include "world/decorators/Doorway.h"
#include "world/decorators/LabDecorator.h"
#include "world/terrain/BiomeColumns.h"

using dice::oneIn;
using dice::roll;

namespace {

constexpr int LATTICE_SPACING = 6;
// Chunks whose coordinates are both multiples of this get glass-walled lattice bunkers.
constexpr int BUNKER_CHUNK_PERIOD = 5;
// Laboratory storeys: the ceiling and the roof lattice above the surface.
constexpr int LAB_CEILING = 6;
constexpr int LAB_ROOF = 12;
constexpr int LAB_ROOF_SPACING = 3;
// Base biome: the brick layer under the hidden storey, and the rock kept below it.
constexpr int BASE_FLOOR_DEPTH = 7;
constexpr int BASE_SOLID_DEPTH = 11;
// Bases on hills (above this height) are paved; lower ones are grassed.
constexpr int BASE_GRASS_LIMIT = 39;
// Cavern chunks whose coordinates are multiples of 4 get random-block walls.
constexpr int CAVERN_WALL_MASK = 3;

// Only the x = 0 and z = 0 edges carry walls; a neighbouring laboratory chunk closes the far sides
// with its own.
bool isLabWall(int x, int z) {
    return (x == 0 && !isDoorway(z)) || (z == 0 && !isDoorway(x));
}

bool isBaseDoorColumn(int x, int z) {
    return (z == 0 && isDoorway(x)) || (x == 0 && isDoorway(z));
}

} // namespace

void fillMetalLatticeColumn(Chunk& chunk, int x, int z, int h) {
    const glm::ivec2 c = chunk.getPosition();
    // A remainder of 0 works for negative coordinates too: chunk (-5, 10) is a bunker chunk, (5,
    // 3) is not.
    const bool bunkerChunk = c.x % BUNKER_CHUNK_PERIOD == 0 && c.y % BUNKER_CHUNK_PERIOD == 0;
    const bool corner = x == 0 && z == 0;
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        if ((y == h || y == h - 1) && (x % LATTICE_SPACING == 0 || z % LATTICE_SPACING == 0)) {
            chunk.setBlock(x, y, z, BLOCK_METAL);
        } else if (bunkerChunk) {
            if (!onChunkRim(x, z)) {
                // Inner columns of a bunker chunk get the lattice and nothing else.
                continue;
            }
            if (y == h + 1 || y == h + 2) {
                chunk.setBlock(x, y, z, BLOCK_MAGIC_GLASS);
            } else if (y == h + 3) {
                chunk.setBlock(x, y, z, BLOCK_MAP_SKIN);
            } else if (y == h + 4 && corner) {
                BunkerDecorator::placeThingAt(chunk, 0, y, 0);
            }
        } else if (corner && y > h && y <= h + 3) {
            chunk.setBlock(x, y, z, BLOCK_IRON_BARS);
        }
    }
}

void fillLaboratoryColumn(Chunk& chunk, int x, int z, int h) {
    const bool wall = isLabWall(x, z);
    const bool corner = x == 0 && z == 0;
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        // Tested before the walls, so a decoration can replace the lowest wall block.
        if (y == h + 1 && oneIn(10)) {
            LabDecorator::placeThingAt(chunk, x, y, z);
        } else if (y == h + LAB_CEILING) {
            // With h = 40 the ceiling is at 46, walls fill 41 to 45, the corner post 47 to 51 and
            // the roof lattice lies at 52.
            chunk.setBlock(x, y, z, BLOCK_CHISELED_WHITE_BRICK);
        } else if (y == h + LAB_ROOF && (x % LAB_ROOF_SPACING == 0 || z % LAB_ROOF_SPACING == 0)) {
            chunk.setBlock(x, y, z, BLOCK_BRICK4);
        } else if (wall && y > h && y < h + LAB_CEILING) {
            chunk.setBlock(x, y, z, y == h + 1 ? BLOCK_FACILITY_TILE : BLOCK_WHITE_BRICK);
        } else if (corner && y > h + LAB_CEILING && y < h + LAB_ROOF) {
            chunk.setBlock(x, y, z,
                           y == h + LAB_CEILING + 1 ? BLOCK_FACILITY_TILE : BLOCK_WHITE_BRICK);
        } else if (y == h) {
            chunk.setBlock(x, y, z, BLOCK_BRICK1);
        } else if (y >= h - TOPSOIL_DEPTH && y < h) {
            chunk.setBlock(x, y, z, BLOCK_DIRT);
        } else if (y < h) {
            chunk.setBlock(x, y, z, BLOCK_STONE);
        }
    }
}

// The noise is two-dimensional, so height is folded in: y * y shifts the first coordinate and y
// the second, by less as the divisors grow.
float caveNoise(int x, int y, int z, int cx, int cz) {
    const int xDivisor = 1 + x + cx;
    const int zDivisor = 1 + z + cz;
    if (xDivisor == 0 || zDivisor == 0) {
        // A divisor is 0 at x = 0 in chunk cx = -1, for example; returning here keeps the
        // divisions below from meeting it.
        return CAVE_NOISE_UNDEFINED;
    }
    const float wx = static_cast<float>(cx * Chunk::SIZE_X + x);
    const float wz = static_cast<float>(cz * Chunk::SIZE_Z + z);
    const float a =
        (wx - (CAVE_FREQ * static_cast<float>(cx + cz + y * y)) / static_cast<float>(xDivisor)) *
        CAVE_FREQ;
    const float b =
        (static_cast<float>(cx + cz + y) / static_cast<float>(zDivisor) + wz) * CAVE_FREQ;
    return static_cast<float>(RandomGenerator::normal_noise_at(static_cast<double>(a),
                                                               static_cast<double>(b), CAVE_SEED));
}

void fillBaseColumn(Chunk& chunk, int x, int z, int h) {
    const glm::ivec2 c = chunk.getPosition();
    const bool doorColumn = isBaseDoorColumn(x, z);
    const bool hill = h > BASE_GRASS_LIMIT;
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        // Openings follow absolute y, not h, so they line up between columns of unequal height: 42
        // and 43 are open, 44 is filled.
        const bool door = doorColumn && (y % 3 == 0 || y % 3 == 1);
        if (y == h + 1 && oneIn(20)) {
            BaseDecorator::placeWeedAt(chunk, x, y, z);
        } else if (y == h) {
            if (!door) {
                chunk.setBlock(x, y, z, hill ? BLOCK_BRICK8 : BLOCK_GRASS);
            }
        } else if (y >= h - TOPSOIL_DEPTH && y < h) {
            if (!door) {
                chunk.setBlock(x, y, z,
                               hill && x != 0 && z != 0 ? BLOCK_STUXNET : BLOCK_CHISELED_SAND);
            }
        } else if (y == h - BASE_FLOOR_DEPTH) {
            chunk.setBlock(x, y, z, BLOCK_BRICK3);
        } else if (y < h - BASE_FLOOR_DEPTH) {
            // The noise is only needed where neither of the cheap tests keeps the rock.
            if (y == 0 || y >= h - BASE_SOLID_DEPTH ||
                caveNoiseKeepsRock(caveNoise(x, y, z, c.x, c.y))) {
                // With h = 50, rock at y = 0 and from 39 to 42 is kept without asking the noise;
                // caves can open only from 1 to 38.
                chunk.setBlock(x, y, z, oneIn(32) ? BLOCK_OLMAR : BLOCK_STONE);
            }
        }
    }
}

void fillSlopeCavernColumn(Chunk& chunk, int x, int z, int h) {
    const glm::ivec2 c = chunk.getPosition();
    // The mask also suits negative coordinates: -4 & 3 is 0, so chunk (-4, 8) is a wall chunk.
    const bool wallChunk = (c.x & CAVERN_WALL_MASK) == 0 && (c.y & CAVERN_WALL_MASK) == 0;
    const bool randomColumn = (x == 0 && z == 0) || (wallChunk && (x == 0 || z == 0));
    for (int y = 0; y < Chunk::SIZE_Y; ++y) {
        // At x = 3, z = 4 the height is 17, so brick fills 0 to 17 and the top 17 cells; the gap
        // narrows as x + z grows.
        if (y <= h || y >= Chunk::SIZE_Y - h) {
            chunk.setBlock(x, y, z, BLOCK_BRICK7);
        } else if (randomColumn) {
            // Any block but air.
            chunk.setBlock(x, y, z, static_cast<BlockID>(1 + roll(BLOCK_COUNT - 1)));
        }
    }
}
