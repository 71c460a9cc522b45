/*
 * Maps world columns to a biome and a surface height, both from noise at world coordinates alone,
 * so the result does not depend on which chunk asks.
 */
#include "world/terrain/BiomeTable.h"

#include "world/Chunk.h"
#include "world/RandomGenerator.h"

float biomeNoiseAt(int wx, int wz) {
    return static_cast<float>(
        RandomGenerator::normal_noise_at(wx * BIOME_FREQ, wz * BIOME_FREQ, BIOME_SEED));
}

int biomeAt(int wx, int wz) {
    return biomeForNoise(biomeNoiseAt(wx, wz));
}

int columnHeight(int biome, int wx, int wz) {
    // The mask gives the local column for negative coordinates too: -1 becomes 15, where % would
    // give -1.
    const int x = wx & (Chunk::SIZE_X - 1);
    const int z = wz & (Chunk::SIZE_Z - 1);
    // This biome takes no height noise; clampHeight gets 0 and the local column.
    if (biome == BIOME_SLOPE_CAVERN) {
        return clampHeight(biome, 0, x, z);
    }
    const BiomeParams& p = BIOME_PARAMS[biome];
    // Single-precision products, as the heights have always been computed.
    const float fx = static_cast<float>(wx) * p.FREQ;
    const float fz = static_cast<float>(wz) * p.FREQ;
    const double n = RandomGenerator::normal_noise_at(static_cast<double>(fx),
                                                      static_cast<double>(fz), HEIGHT_SEED);
    // The cast drops the fraction: 70.9 becomes 70 before clamping.
    const int height = static_cast<int>(n * p.ALTITUDE + p.MIN_HEIGHT);
    return clampHeight(biome, height, x, z);
}
