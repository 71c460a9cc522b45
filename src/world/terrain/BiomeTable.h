#pragma once

#include "world/Chunk.h"

// The ten biomes: how noise picks one and how each shapes its surface height. Pure functions,
// callable from any thread.

enum Biome : int {
    BIOME_GRASSLAND,
    BIOME_METAL_LATTICE,
    BIOME_SEA,
    BIOME_FLOWER_MEADOW,
    BIOME_LUNAR_PLAIN,
    BIOME_DESERT,
    BIOME_NANO_FIELD,
    BIOME_LABORATORY,
    BIOME_BASE,
    BIOME_SLOPE_CAVERN,
    BIOME_COUNT
};

struct BiomeParams {
    float ALTITUDE; // height amplitude
    float FREQ;     // horizontal frequency of the height noise
    int MIN_HEIGHT; // base height
};

// Slope cavern heights come from the column position, not from noise.
inline constexpr BiomeParams BIOME_PARAMS[BIOME_COUNT] = {
    {20.0f, 0.05f, 30},  {20.0f, 0.03f, 30}, {20.0f, 0.05f, 30}, {6.0f, 0.09f, 30},
    {50.0f, 0.02f, 32},  {50.0f, 0.07f, 32}, {4.0f, 1.0f, 28},   {20.0f, 0.05f, 30},
    {50.0f, 0.055f, 30}, {0.0f, 0.0f, 10},
};

// Biome-noise scale: one lattice cell spans about 21 chunks, so biomes are wide regions.
inline constexpr double BIOME_FREQ = 0.003;
inline constexpr int BIOME_SEED = 74238277;
// One seed for every biome's heights, so heights jump where the biome changes.
inline constexpr int HEIGHT_SEED = 37819;

// Upper bounds (exclusive) of the biome-noise bands of biomes 0 ... 8; the rest is biome 9.
// Double, like the comparison: the float noise is tested against the decimal bound itself, so
// 0.35f (just under 0.35) is still biome 1.
inline constexpr double BIOME_UPPER_BOUNDS[BIOME_COUNT - 1] = {0.3,  0.35, 0.45, 0.55, 0.65,
                                                               0.75, 0.85, 0.9,  0.95};

constexpr int biomeForNoise(float biomeNoise) {
    int biome = 0;
    while (biome < BIOME_COUNT - 1 &&
           static_cast<double>(biomeNoise) >= BIOME_UPPER_BOUNDS[biome]) {
        ++biome;
    }
    return biome;
}

// The desert's surface stays within these heights; the columns clamped to either bound get a
// marked top.
constexpr int DESERT_BOTTOM = 39;
constexpr int DESERT_TOP = 59;

// The biome's clamp of a noise height at local column (x, z).
constexpr int clampHeight(int biome, int height, int x, int z) {
    switch (biome) {
    case BIOME_METAL_LATTICE:
        return height > 35 ? 35 : height;
    case BIOME_SEA:
        return height > 35 ? 34 : height; // one below the water line
    case BIOME_DESERT:
        return height <= DESERT_BOTTOM ? DESERT_BOTTOM
                                       : (height > DESERT_TOP ? DESERT_TOP : height);
    case BIOME_NANO_FIELD:
        return x == 0 && z == 0 ? Chunk::SIZE_Y : height; // the corner pillar reaches the top
    case BIOME_LABORATORY:
        return height > 40 ? 40 : height;
    case BIOME_SLOPE_CAVERN:
        return x + z + BIOME_PARAMS[BIOME_SLOPE_CAVERN].MIN_HEIGHT;
    default:
        return height;
    }
}

// The biome of world column (wx, wz).
float biomeNoiseAt(int wx, int wz);
int biomeAt(int wx, int wz);
// The clamped surface height of world column (wx, wz) in the given biome.
int columnHeight(int biome, int wx, int wz);
