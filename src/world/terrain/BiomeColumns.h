#pragma once

#include "world/Chunk.h"
#include "world/terrain/BiomeTable.h"

// The per-biome rules that fill one column of a chunk from y = 0 to 127, given its clamped
// surface height h. Cells no rule matches are left as they are. They run on whichever thread
// generates the chunk and touch only that chunk and the shared dice.

// structPlaced: whether a large structure has been started in the current row of columns; the
// lunar, desert and nano rules read and set it.
void fillColumn(Chunk& chunk, int biome, int x, int z, int h, bool& structPlaced);

// Soil (dirt, sand, sandstone) lies this many cells deep under the surface cell.
inline constexpr int TOPSOIL_DEPTH = 3;

// Whether local column (x, z) lies on the chunk's outer ring.
constexpr bool onChunkRim(int x, int z) {
    return x == 0 || z == 0 || x == Chunk::SIZE_X - 1 || z == Chunk::SIZE_Z - 1;
}

void fillGrasslandColumn(Chunk& chunk, int x, int z, int h);
void fillSeaColumn(Chunk& chunk, int x, int z, int h);
void fillFlowerMeadowColumn(Chunk& chunk, int x, int z, int h);

void fillLunarPlainColumn(Chunk& chunk, int x, int z, int h, bool& structPlaced);
void fillDesertColumn(Chunk& chunk, int x, int z, int h, bool& structPlaced);
void fillNanoFieldColumn(Chunk& chunk, int x, int z, int h, bool& structPlaced);

void fillMetalLatticeColumn(Chunk& chunk, int x, int z, int h);
void fillLaboratoryColumn(Chunk& chunk, int x, int z, int h);
void fillBaseColumn(Chunk& chunk, int x, int z, int h);
void fillSlopeCavernColumn(Chunk& chunk, int x, int z, int h);

inline constexpr float CAVE_FREQ = 0.06f;
inline constexpr int CAVE_SEED = 39053;
// Above this the base's deep cells are rock, below it they are caves. Double, so a noise of
// 0.55f (just over 0.55) is rock.
inline constexpr double CAVE_SOLID_THRESHOLD = 0.55;
constexpr bool caveNoiseKeepsRock(float noise) {
    return static_cast<double>(noise) > CAVE_SOLID_THRESHOLD;
}
// The cave noise of a column whose formula divides by zero: read as solid rock.
inline constexpr float CAVE_NOISE_UNDEFINED = 1.0f;

// Cave noise of the base biome at local (x, y, z) of chunk (cx, cz).
float caveNoise(int x, int y, int z, int cx, int cz);
