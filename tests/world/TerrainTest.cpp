/*
 * Checks terrain generation step by step: the biome chosen from noise, the surface height, the
 * blocks of a single column and whole generated chunks. Column tests clear a chunk and call
 * fillColumn with a height of their choice, while chunk tests read the blocks present after
 * construction and recompute each height through heightIn. The chunk tests take their positions
 * from PURE_CHUNKS, which one test verifies against the biome noise. Where the dice pick a block,
 * the expectation is a set of allowed blocks, since a run may draw any of them.
 */
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>

#include <gtest/gtest.h>

#include "GenerationFixture.h"
#include "world/terrain/BiomeColumns.h"
#include "world/terrain/BiomeTable.h"

namespace {

using BlockSet = std::set<BlockID>;

// Allowed in the corner pillar of a generated nano chunk, where a structure may have replaced some
// of the pillar's own blocks.
const BlockSet NANO_BLOCKS = {BLOCK_NANO1, BLOCK_NANO2, BLOCK_NANO3, BLOCK_NANO4,
                              BLOCK_NANO5, BLOCK_NANO6, BLOCK_NANO7};

// The first set is taken by value, so the caller's set stays unchanged and a braced list can be
// passed directly.
BlockSet unite(BlockSet a, const BlockSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

bool wholeChunkIs(glm::ivec2 c, int biome) {
    for (int x = 0; x < Chunk::SIZE_X; ++x) {
        for (int z = 0; z < Chunk::SIZE_Z; ++z) {
            // Chunk and local coordinates combine without a special case for negatives: chunk -6
            // with local x = 3 gives world x = -96 + 3 = -93.
            if (biomeAt(c.x * Chunk::SIZE_X + x, c.y * Chunk::SIZE_Z + z) != biome) {
                return false;
            }
        }
    }
    return true;
}

// The surface height the generator uses for local column (x, z) of chunk c.
int heightIn(glm::ivec2 c, int x, int z) {
    const int wx = c.x * Chunk::SIZE_X + x;
    const int wz = c.y * Chunk::SIZE_Z + z;
    return columnHeight(biomeAt(wx, wz), wx, wz);
}

// Chunks wholly of one biome, the nearest to the origin found by scanning outwards.
struct PureChunk {
    int biome;
    glm::ivec2 chunk;
};
// The order matters for the two biomes listed twice. Lattice chunk (-1, -16) is plain and (-5,
// -20) a bunker; cavern chunk (-18, 18) is plain and (-20, 12) has random walls. Tests ask for
// them as nth 0 and 1.
const PureChunk PURE_CHUNKS[] = {
    {BIOME_GRASSLAND, {-6, 33}}, {BIOME_METAL_LATTICE, {-1, -16}}, {BIOME_METAL_LATTICE, {-5, -20}},
    {BIOME_SEA, {-4, -13}},      {BIOME_FLOWER_MEADOW, {7, -8}},   {BIOME_LUNAR_PLAIN, {0, 0}},
    {BIOME_DESERT, {-5, -2}},    {BIOME_NANO_FIELD, {-10, 0}},     {BIOME_LABORATORY, {-13, 11}},
    {BIOME_BASE, {-15, 13}},     {BIOME_SLOPE_CAVERN, {-18, 18}},  {BIOME_SLOPE_CAVERN, {-20, 12}},
};

glm::ivec2 pureChunk(int biome, int nth = 0) {
    for (const PureChunk& p : PURE_CHUNKS) {
        // The count goes down only on a matching biome, because && stops before nth-- otherwise.
        // With nth = 1 the first match is skipped and the second returned.
        if (p.biome == biome && nth-- == 0) {
            return p.chunk;
        }
    }
    ADD_FAILURE() << "no pure chunk for biome " << biome;
    // The failure is already recorded; a valid position lets the calling test run on to its end.
    return {0, 0};
}

// A chunk cleared to air, one column filled by its biome's rules.
struct ColumnFixture : ScratchChunk {
    // A chunk comes out of its constructor with terrain in it, so it has to be emptied before
    // checks for air can say anything about the one column filled.
    explicit ColumnFixture(glm::ivec2 pos = {0, 0}) : ScratchChunk(pos) { clear(); }
    // With structPlaced true no large structure can start, which confines the result to the
    // column's own rules and props. The flag is a local copy here, so a test that needs to see it
    // change calls fillColumn directly.
    void fillOne(int biome, int x, int z, int h, bool structPlaced = true) {
        fillColumn(chunk, biome, x, z, h, structPlaced);
    }
    BlockID at(int x, int y, int z) const { return chunk.getBlock(x, y, z); }
};

// Expects every y in [from, to] of column (x, z) to hold one of the blocks.
void expectRange(const Chunk& chunk, int x, int z, int from, int to, const BlockSet& allowed,
                 const char* what) {
    // Both ends are included, and a range whose start lies above its end passes without checking
    // anything. EXPECT rather than ASSERT lets one run report every wrong cell of the column.
    for (int y = from; y <= to; ++y) {
        EXPECT_TRUE(allowed.count(chunk.getBlock(x, y, z)))
            << what << " at (" << x << ", " << y << ", " << z << ") holds "
            << int(chunk.getBlock(x, y, z));
    }
}

} // namespace

TEST(BiomeChoice, ThresholdsBelongToTheUpperBiome) {
    struct Case {
        float noise;
        int biome;
    };
    // The float noise is compared with the decimal bounds: 0.3f, 0.55f and 0.85f lie just above
    // theirs, 0.35f, 0.45f, 0.65f, 0.9f and 0.95f just below, 0.75f on it.
    const Case cases[] = {
        {0.0f, 0},  {0.2999f, 0}, {0.3f, 1},  {0.35f, 1},   {0.3501f, 2},
        {0.45f, 2}, {0.55f, 4},   {0.65f, 4}, {0.75f, 6},   {0.85f, 7},
        {0.9f, 7},  {0.9001f, 8}, {0.95f, 8}, {0.9501f, 9}, {1.0f, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(biomeForNoise(c.noise), c.biome) << c.noise;
    }
    // The listed cases never land in biomes 3 or 5; this loop visits both sides of each bound and
    // so covers them too.
    for (int b = 0; b + 1 < BIOME_COUNT; ++b) {
        const double bound = BIOME_UPPER_BOUNDS[b];
        // The conversion may round to either side of the decimal bound. 0.3 rounds up, so one step
        // down is needed; 0.35 rounds down and needs none. Afterwards below is the largest float
        // under the bound and above the first one at or over it.
        float below = static_cast<float>(bound);
        while (static_cast<double>(below) >= bound) {
            below = std::nextafter(below, 0.0f);
        }
        const float above = std::nextafter(below, 1.0f);
        EXPECT_EQ(biomeForNoise(below), b) << bound;
        EXPECT_EQ(biomeForNoise(above), b + 1) << bound;
    }
}

TEST(BiomeChoice, NoiseAndPureChunksArePinned) {
    // 0.638 lies between the bounds 0.55 and 0.65, which makes the column at the origin biome 4.
    EXPECT_FLOAT_EQ(biomeNoiseAt(0, 0), 0.638492823f);
    EXPECT_FLOAT_EQ(biomeNoiseAt(-300, 517), 0.524653971f);
    // If the noise changes, this fails along with the tests that use the table, and shows that the
    // table is out of date rather than the block rules.
    for (const PureChunk& p : PURE_CHUNKS) {
        EXPECT_TRUE(wholeChunkIs(p.chunk, p.biome))
            << "biome " << p.biome << " chunk " << p.chunk.x << "," << p.chunk.y;
    }
}

TEST(SurfaceHeight, ClampsFollowTheBiomeTable) {
    struct Case {
        int biome, raw, x, z, clamped;
    };
    // The sea does not use a plain maximum: raw 36 and 40 drop to 34 while 35 stays 35. The nano
    // corner (0, 0) becomes 128, one above the top row, so its column fills completely. The slope
    // cavern ignores the raw height and takes x + z + 10, hence 10 and 40 from the same 77.
    const Case cases[] = {
        {BIOME_GRASSLAND, 60, 3, 3, 60},
        {BIOME_METAL_LATTICE, 36, 3, 3, 35},
        {BIOME_METAL_LATTICE, 35, 3, 3, 35},
        {BIOME_SEA, 40, 3, 3, 34},
        {BIOME_SEA, 36, 3, 3, 34},
        {BIOME_SEA, 35, 3, 3, 35},
        {BIOME_SEA, 20, 3, 3, 20},
        {BIOME_DESERT, 20, 3, 3, 39},
        {BIOME_DESERT, 39, 3, 3, 39},
        {BIOME_DESERT, 40, 3, 3, 40},
        {BIOME_DESERT, 59, 3, 3, 59},
        {BIOME_DESERT, 75, 3, 3, 59},
        {BIOME_NANO_FIELD, 29, 0, 0, 128},
        {BIOME_NANO_FIELD, 29, 0, 1, 29},
        {BIOME_LABORATORY, 41, 3, 3, 40},
        {BIOME_LABORATORY, 40, 3, 3, 40},
        {BIOME_BASE, 75, 3, 3, 75},
        {BIOME_SLOPE_CAVERN, 77, 0, 0, 10},
        {BIOME_SLOPE_CAVERN, 77, 15, 15, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampHeight(c.biome, c.raw, c.x, c.z), c.clamped)
            << "biome " << c.biome << " raw " << c.raw;
    }
}

TEST(SurfaceHeight, HeightsArePinned) {
    // Indexed by biome 0 ... 8, checked against an independent float32 computation.
    struct Case {
        int wx, wz;
        int heights[9];
    };
    // Three of the positions are multiples of 16 on both axes, so they are local column (0, 0) and
    // show 128 for the nano field. (100, -37) is local (4, 11) and shows an ordinary 30 there.
    const Case cases[] = {
        {0, 0, {45, 35, 34, 34, 71, 59, 128, 40, 69}},
        {100, -37, {41, 35, 34, 34, 62, 51, 30, 40, 64}},
        {-96, -208, {41, 35, 34, 32, 79, 59, 128, 40, 51}},
        {-80, -32, {35, 35, 35, 32, 57, 48, 128, 35, 46}},
    };
    for (const Case& c : cases) {
        for (int b = 0; b < 9; ++b) {
            EXPECT_EQ(columnHeight(b, c.wx, c.wz), c.heights[b])
                << "biome " << b << " at " << c.wx << "," << c.wz;
        }
    }
    // World x = -17 is local 15 in chunk -2 and z = 33 is local 1 in chunk 2. A remainder that
    // kept the sign would give -1 for x and a wrong height.
    EXPECT_EQ(columnHeight(BIOME_SLOPE_CAVERN, -17, 33), 15 + 1 + 10);
}

TEST(SeaColumn, SandWaterAndStoneFollowTheClampedHeight) {
    struct Case {
        int raw;
        int sandTop;
        int waterFrom;
    };
    // The water starts at the clamped height itself and the sand ends one below it. Raw 40 clamps
    // to 34: stone 0..30, sand 31..33, water 34..35. Raw 20 stays 20 and leaves water from 20 to
    // 35.
    const Case cases[] = {{40, 33, 34}, {35, 34, 35}, {20, 19, 20}};
    for (const Case& c : cases) {
        ColumnFixture f;
        const int h = clampHeight(BIOME_SEA, c.raw, 3, 5);
        f.fillOne(BIOME_SEA, 3, 5, h);
        expectRange(f.chunk, 3, 5, 0, c.sandTop - 3, {BLOCK_STONE}, "sea floor");
        expectRange(f.chunk, 3, 5, c.sandTop - 2, c.sandTop, {BLOCK_SAND2}, "sand");
        expectRange(f.chunk, 3, 5, c.waterFrom, 35, {BLOCK_WATER}, "water");
        // Row 36, just above the water, is the one row where the dice may put something.
        expectRange(f.chunk, 3, 5, 36, 36, {BLOCK_AIR, BLOCK_BARRELS}, "float");
        expectRange(f.chunk, 3, 5, 37, 127, {BLOCK_AIR}, "sky");
    }
}

TEST(SoilColumns, GrasslandAndMeadowLayerGrassDirtStone) {
    const BlockSet plants = {BLOCK_AIR,     BLOCK_GRASS_DOODADD, BLOCK_FLOWER1, BLOCK_FLOWER2,
                             BLOCK_FLOWER3, BLOCK_FLOWER4,       BLOCK_FLOWER5, BLOCK_CABBAGE};
    for (const int biome : {BIOME_GRASSLAND, BIOME_FLOWER_MEADOW}) {
        ColumnFixture f;
        f.fillOne(biome, 7, 7, 50);
        expectRange(f.chunk, 7, 7, 0, 46, {BLOCK_STONE}, "stone");
        expectRange(f.chunk, 7, 7, 47, 49, {BLOCK_DIRT}, "dirt");
        expectRange(f.chunk, 7, 7, 50, 50, {BLOCK_GRASS}, "grass");
        // The dice decide between a plant and a tree, so either outcome has to pass. With a tree
        // only the five trunk blocks are checked, and the rows above them are left open.
        if (f.at(7, 51, 7) == BLOCK_WOOD1) {
            ASSERT_EQ(biome, BIOME_GRASSLAND) << "a meadow grew a tree";
            expectRange(f.chunk, 7, 7, 51, 55, {BLOCK_WOOD1}, "trunk");
        } else {
            expectRange(f.chunk, 7, 7, 51, 51, plants, "plant");
            expectRange(f.chunk, 7, 7, 52, 127, {BLOCK_AIR}, "sky");
        }
    }
}

TEST(LunarColumn, BedrockOverDirtOverCrystalRock) {
    ColumnFixture f;
    f.fillOne(BIOME_LUNAR_PLAIN, 5, 5, 40);
    expectRange(f.chunk, 5, 5, 0, 36, {BLOCK_BLUE_BRICK2, BLOCK_CRYSTAL1}, "rock");
    expectRange(f.chunk, 5, 5, 37, 39, {BLOCK_DIRT}, "dirt");
    expectRange(f.chunk, 5, 5, 40, 40, {BLOCK_BEDROCK}, "surface");
    expectRange(f.chunk, 5, 5, 41, 41,
                {BLOCK_AIR, BLOCK_SPACE_DOODADD1, BLOCK_FENCE_MODERN, BLOCK_BLUE_BRICK1,
                 BLOCK_BLUE_BRICK2, BLOCK_BLUE_BRICK_CHISELED1, BLOCK_BLUE_BRICK_CHISELED2,
                 BLOCK_SCOPE},
                "prop");
    // This holds because fillOne bars large structures by default; a prop takes up no more than
    // the single row 41.
    expectRange(f.chunk, 5, 5, 42, 127, {BLOCK_AIR}, "sky");
}

TEST(DesertColumn, ClampedEndsGetMarkedTops) {
    struct Case {
        int h;
        BlockID top;
    };
    // 59 and 39 are the limits of the desert clamp and each has its own top block; 45 stands for
    // the heights between. There the layers are sand 0..41, sandstone 42..44 and the top at 45.
    const Case cases[] = {{59, BLOCK_SAND2}, {39, BLOCK_CUT_SANDSTONE}, {45, BLOCK_CRACKED_SAND}};
    for (const Case& c : cases) {
        ColumnFixture f;
        f.fillOne(BIOME_DESERT, 4, 9, c.h);
        expectRange(f.chunk, 4, 9, 0, c.h - 4, {BLOCK_DARK_SAND, BLOCK_SCRAP_PILE}, "sand");
        expectRange(f.chunk, 4, 9, c.h - 3, c.h - 1, {BLOCK_SANDSTONE}, "sandstone");
        expectRange(f.chunk, 4, 9, c.h, c.h, {c.top}, "top");
        expectRange(
            f.chunk, 4, 9, c.h + 1, c.h + 1,
            {BLOCK_AIR, BLOCK_MEATBALL, BLOCK_SITTING_FIGURE, BLOCK_BLACK_DWARF, BLOCK_GIGA_HEAD},
            "prop");
    }
}

TEST(DesertColumn, GeneratedSurfacesLieBetween39And59) {
    const glm::ivec2 pos = pureChunk(BIOME_DESERT);
    ScratchChunk s(pos);
    // A pyramid or cube may have covered a top; nothing else writes there.
    const BlockSet structures = {BLOCK_SANDSTONE, BLOCK_EMBLEM_BLOCK, BLOCK_HAY};
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            // The height is recomputed from the world position, not searched for in the blocks, so
            // a surface placed in the wrong row is noticed.
            const int h = heightIn(pos, x, z);
            ASSERT_GE(h, 39);
            ASSERT_LE(h, 59);
            const BlockID top = h == 59   ? BLOCK_SAND2
                                : h == 39 ? BLOCK_CUT_SANDSTONE
                                          : BLOCK_CRACKED_SAND;
            expectRange(s.chunk, x, z, h, h, unite({top}, structures), "desert top");
        }
    }
}

TEST(NanoColumn, FloorAndMirroredCeilingAreEquallyThick) {
    struct Case {
        int x, z;
        BlockID top;
    };
    // The first column is an inner one, the other two lie on the rim at x = 0 and x = 15, where
    // the top stays green brick.
    const Case cases[] = {
        {5, 5, BLOCK_CANDY_BLOCK}, {0, 5, BLOCK_GREEN_BRICK}, {15, 9, BLOCK_GREEN_BRICK}};
    const BlockSet fill = {BLOCK_GREEN_BRICK, BLOCK_SCRAP_PILE};
    for (const Case& c : cases) {
        ColumnFixture f;
        f.fillOne(BIOME_NANO_FIELD, c.x, c.z, 30);
        expectRange(f.chunk, c.x, c.z, 0, 29, fill, "floor");
        expectRange(f.chunk, c.x, c.z, 30, 30, {c.top}, "top");
        expectRange(f.chunk, c.x, c.z, 31, 31, {BLOCK_AIR, BLOCK_WTF}, "prop");
        expectRange(f.chunk, c.x, c.z, 32, 97, {BLOCK_AIR}, "gap");
        // The ceiling starts at 128 - 30 = 98 and ends at 127, which is 30 rows, as many as the
        // floor has in 0..29.
        expectRange(f.chunk, c.x, c.z, 98, 127, fill, "ceiling");
    }
}

TEST(NanoColumn, CornerPillarIsSolidToTheTop) {
    const glm::ivec2 pos = pureChunk(BIOME_NANO_FIELD);
    ScratchChunk s(pos);
    expectRange(s.chunk, 0, 0, 0, 127, unite({BLOCK_GREEN_BRICK, BLOCK_SCRAP_PILE}, NANO_BLOCKS),
                "pillar");
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            // The corner's height is 128, far outside the 28..32 expected of the other columns.
            if (x == 0 && z == 0) {
                continue;
            }
            const int h = heightIn(pos, x, z);
            ASSERT_GE(h, 28);
            ASSERT_LE(h, 32);
        }
    }
}

TEST(LaboratoryColumn, WallsCeilingRoofAndCornerTower) {
    struct Case {
        int x, z;
        bool wall;
        bool roof;
    };
    // Columns (0, 7) and (7, 0) lie on the edge but have no wall expected, and (4, 4) is the one
    // case with open sky where the roof would be.
    const Case cases[] = {
        {0, 0, true, true},  {0, 3, true, true},   {0, 7, false, true},
        {7, 0, false, true}, {4, 4, false, false}, {3, 5, false, true},
    };
    // Height 30 puts the floor at 30, walls at 32..35, the ceiling at 36, the tower at 37..41 and
    // the roof at 42. Row 31 is not checked, nor are rows 32..35 without a wall or 37..41 away
    // from the corner.
    const int h = 30;
    for (const Case& c : cases) {
        ColumnFixture f;
        f.fillOne(BIOME_LABORATORY, c.x, c.z, h);
        expectRange(f.chunk, c.x, c.z, 0, h - 4, {BLOCK_STONE}, "stone");
        expectRange(f.chunk, c.x, c.z, h - 3, h - 1, {BLOCK_DIRT}, "dirt");
        expectRange(f.chunk, c.x, c.z, h, h, {BLOCK_BRICK1}, "floor");
        if (c.wall) {
            expectRange(f.chunk, c.x, c.z, h + 2, h + 5, {BLOCK_WHITE_BRICK}, "wall");
        }
        expectRange(f.chunk, c.x, c.z, h + 6, h + 6, {BLOCK_CHISELED_WHITE_BRICK}, "ceiling");
        if (c.x == 0 && c.z == 0) {
            expectRange(f.chunk, 0, 0, h + 7, h + 7, {BLOCK_FACILITY_TILE}, "tower base");
            expectRange(f.chunk, 0, 0, h + 8, h + 11, {BLOCK_WHITE_BRICK}, "tower");
        }
        expectRange(f.chunk, c.x, c.z, h + 12, h + 12, {c.roof ? BLOCK_BRICK4 : BLOCK_AIR}, "roof");
        expectRange(f.chunk, c.x, c.z, h + 13, 127, {BLOCK_AIR}, "sky");
    }
}

TEST(BaseColumn, DoorsHiddenStoreyAndSurfaceByHeight) {
    const BlockSet rock = {BLOCK_STONE, BLOCK_OLMAR};
    const BlockSet clutter = {BLOCK_AIR, BLOCK_BRICK5, BLOCK_TIRE};
    struct Case {
        int x, z, h;
        BlockID surface; // BLOCK_AIR where the door is cut
        BlockID soil;
    };
    // The surface changes from grass at 39 to brick at 40. Of these columns only the inner one at
    // height 45 has BLOCK_STUXNET as soil; the inner one at 39 and the edge columns have chiseled
    // sand.
    const Case cases[] = {
        {5, 5, 45, BLOCK_BRICK8, BLOCK_STUXNET},
        {0, 5, 45, BLOCK_BRICK8, BLOCK_CHISELED_SAND},
        {5, 5, 39, BLOCK_GRASS, BLOCK_CHISELED_SAND},
        {5, 0, 40, BLOCK_BRICK8, BLOCK_CHISELED_SAND},
        {7, 0, 45, BLOCK_AIR, BLOCK_CHISELED_SAND},
        {0, 8, 45, BLOCK_AIR, BLOCK_CHISELED_SAND},
        {8, 0, 44, BLOCK_BRICK8, BLOCK_CHISELED_SAND},
    };
    for (const Case& c : cases) {
        // In chunk (2, 3) the divisors 1 + x + cx and 1 + z + cz stay positive, so no column here
        // falls under the undefined cave noise.
        ColumnFixture f({2, 3});
        f.fillOne(BIOME_BASE, c.x, c.z, c.h);
        const bool doorColumn =
            (c.z == 0 && (c.x == 7 || c.x == 8)) || (c.x == 0 && (c.z == 7 || c.z == 8));
        expectRange(f.chunk, c.x, c.z, 0, 0, rock, "bedrock row");
        // For height 45 this is 34..37. The rows from 1 to 33 are left out because caves may have
        // carved them.
        expectRange(f.chunk, c.x, c.z, c.h - 11, c.h - 8, rock, "rock under the storey");
        expectRange(f.chunk, c.x, c.z, c.h - 7, c.h - 7, {BLOCK_BRICK3}, "storey floor");
        expectRange(f.chunk, c.x, c.z, c.h - 6, c.h - 4, {BLOCK_AIR}, "hidden storey");
        for (int y = c.h - 3; y < c.h; ++y) {
            // The door follows the absolute row, not the distance from the surface. At height 45
            // rows 42 and 43 are open, 44 is soil and the surface at 45 is open again; at height
            // 44 row 41 is soil, 42 and 43 are open and the surface stays brick.
            const bool door = doorColumn && y % 3 != 2;
            expectRange(f.chunk, c.x, c.z, y, y, {door ? BlockID(BLOCK_AIR) : c.soil}, "soil");
        }
        expectRange(f.chunk, c.x, c.z, c.h, c.h, {c.surface}, "surface");
        expectRange(f.chunk, c.x, c.z, c.h + 1, c.h + 1, clutter, "roof clutter");
    }
}

TEST(BaseCaves, CaveNoiseIsPinned) {
    EXPECT_FLOAT_EQ(caveNoise(3, 10, 4, -15, 13), 0.881481826f);
    EXPECT_FLOAT_EQ(caveNoise(14, 20, 2, 2, 3), 0.691388667f);
    EXPECT_FLOAT_EQ(caveNoise(0, 5, 0, 7, -9), 0.673482835f);
}

TEST(BaseCaves, RockNeedsNoiseAboveTheDecimalThreshold) {
    EXPECT_TRUE(caveNoiseKeepsRock(0.55f)) << "0.55f lies just above 0.55";
    EXPECT_FALSE(caveNoiseKeepsRock(std::nextafter(0.55f, 0.0f)));
    EXPECT_FALSE(caveNoiseKeepsRock(0.2f));
    // Undefined noise has to count as rock, or the columns with a zero divisor would be hollow.
    EXPECT_TRUE(caveNoiseKeepsRock(CAVE_NOISE_UNDEFINED));
}

TEST(BaseCaves, ZeroDivisorColumnsReadAsSolidRock) {
    // 1 + x + cx == 0 or 1 + z + cz == 0, including the 0 / 0 cells.
    struct Case {
        int x, y, z, cx, cz;
    };
    // The first four cases make only the x divisor zero, as in 1 + 15 - 16. The fifth does so for
    // z with 1 + 2 - 3, and the last for both at once.
    const Case cases[] = {
        {0, 0, 3, -1, 1},   {0, 2, 3, -1, -3}, {0, 30, 9, -1, 4},
        {15, 7, 2, -16, 0}, {4, 9, 2, 5, -3},  {3, 12, 15, -4, -16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(caveNoise(c.x, c.y, c.z, c.cx, c.cz), CAVE_NOISE_UNDEFINED);
    }
}

TEST(BaseCaves, GeneratedZeroDivisorColumnIsSolidBelowTheStorey) {
    const glm::ivec2 pos = pureChunk(BIOME_BASE);
    // These bounds keep -1 - pos.x within 0..15. For chunk x = -15 the column is 14, since 1 + 14
    // - 15 = 0.
    ASSERT_LT(pos.x, 0);
    ASSERT_GE(pos.x, -16);
    ScratchChunk s(pos);
    const int x = -1 - pos.x; // the column whose x divisor is zero
    for (int z = 0; z < 16; ++z) {
        const int h = heightIn(pos, x, z);
        // h - 8 is the last row under the hidden storey, whose floor is at h - 7.
        expectRange(s.chunk, x, z, 0, h - 8, {BLOCK_STONE, BLOCK_OLMAR}, "zero-divisor column");
    }
    // The other columns are carved: the noise does reach below the threshold there.
    int caveCells = 0;
    for (int cx = 0; cx < 16; ++cx) {
        for (int z = 0; z < 16; ++z) {
            const int h = heightIn(pos, cx, z);
            // Row 0 and the rows from h - 11 to h - 8 are rock in any case, so only those between
            // can show a cave. The test on cx sits in the loop condition and skips the solid
            // column entirely.
            for (int y = 1; cx != x && y < h - 11; ++y) {
                caveCells += s.chunk.getBlock(cx, y, z) == BLOCK_AIR;
            }
        }
    }
    EXPECT_GT(caveCells, 0);
}

TEST(SlopeCavern, FloorCeilingAndRandomColumns) {
    struct Case {
        glm::ivec2 chunk;
        bool wallChunk;
    };
    const Case cases[] = {{pureChunk(BIOME_SLOPE_CAVERN, 0), false},
                          {pureChunk(BIOME_SLOPE_CAVERN, 1), true}};
    BlockSet anyBlock;
    // Id 0 is left out, so a random column must be filled in every row of the hall.
    for (int id = 1; id < BLOCK_COUNT; ++id) {
        anyBlock.insert(BlockID(id));
    }
    for (const Case& c : cases) {
        ScratchChunk s(c.chunk);
        // Confirms that the two table entries really are one chunk of each kind. The mask also
        // works for negative positions: -20 & 3 is 0, -18 & 3 is 2.
        ASSERT_EQ((c.chunk.x & 3) == 0 && (c.chunk.y & 3) == 0, c.wallChunk);
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                // At (15, 15) the height is 40: floor 0..40, hall 41..87, ceiling 88..127. The
                // floor has one row more than the ceiling because it includes row h.
                const int h = x + z + 10;
                expectRange(s.chunk, x, z, 0, h, {BLOCK_BRICK7}, "floor");
                expectRange(s.chunk, x, z, 128 - h, 127, {BLOCK_BRICK7}, "ceiling");
                // The corner column is random in both kinds of chunk; a wall chunk adds the whole
                // edges x = 0 and z = 0.
                const bool random = (x == 0 && z == 0) || (c.wallChunk && (x == 0 || z == 0));
                expectRange(s.chunk, x, z, h + 1, 127 - h, random ? anyBlock : BlockSet{BLOCK_AIR},
                            "hall");
            }
        }
    }
}

namespace {

int countOf(const Chunk& chunk, BlockID id) {
    return static_cast<int>(std::count(chunk.blocks.begin(), chunk.blocks.end(), id));
}

// The lattice at h and h - 1, then either glass rim walls or the iron-bar corner post.
void expectLattice(const Chunk& chunk, const std::function<int(int, int)>& heightOf, bool bunker) {
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            const int h = heightOf(x, z);
            // Lines run at 0, 6 and 12 on both axes. Columns between them hold air in the two
            // lattice rows as well.
            const bool line = x % 6 == 0 || z % 6 == 0;
            const bool rim = x == 0 || z == 0 || x == 15 || z == 15;
            expectRange(chunk, x, z, h - 1, h, {line ? BLOCK_METAL : BLOCK_AIR}, "lattice");
            expectRange(chunk, x, z, 0, h - 2, {BLOCK_AIR}, "under the lattice");
            if (bunker && rim) {
                expectRange(chunk, x, z, h + 1, h + 2, {BLOCK_MAGIC_GLASS}, "glass wall");
                expectRange(chunk, x, z, h + 3, h + 3, {BLOCK_MAP_SKIN}, "wall top");
            } else if (!bunker && x == 0 && z == 0) {
                expectRange(chunk, x, z, h + 1, h + 3, {BLOCK_IRON_BARS}, "post");
                expectRange(chunk, x, z, h + 4, 127, {BLOCK_AIR}, "above the post");
            } else {
                expectRange(chunk, x, z, h + 1, 127, {BLOCK_AIR}, "open");
            }
        }
    }
    if (bunker) {
        EXPECT_EQ(countOf(chunk, BLOCK_IRON_BARS), 0);
        // The rim has 16 * 16 - 14 * 14 = 60 columns with two panes each. The totals also find
        // stray blocks above the wall top, where the ranges do not look.
        EXPECT_EQ(countOf(chunk, BLOCK_MAGIC_GLASS), 2 * 60);
    } else {
        // The single post covers h + 1 to h + 3, which is three bars in the whole chunk.
        EXPECT_EQ(countOf(chunk, BLOCK_IRON_BARS), 3);
        EXPECT_EQ(countOf(chunk, BLOCK_MAGIC_GLASS), 0);
        EXPECT_EQ(countOf(chunk, BLOCK_MAP_SKIN), 0);
    }
}

} // namespace

TEST(MetalLattice, BunkerChunksGetGlassWallsOthersAnIronPost) {
    struct Case {
        glm::ivec2 chunk;
        bool bunker;
    };
    // Signed remainders: -5 and -10 are multiples of 5, -3 is not.
    const Case cases[] = {{{5, -10}, true}, {{3, 0}, false}, {{-5, 0}, true}, {{-3, 5}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chunk " << c.chunk.x << "," << c.chunk.y);
        ColumnFixture f(c.chunk);
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                f.fillOne(BIOME_METAL_LATTICE, x, z, 30);
            }
        }
        expectLattice(
            f.chunk, [](int, int) { return 30; }, c.bunker);
    }
}

TEST(MetalLattice, GeneratedLatticeChunksFollowTheSameRules) {
    // The two table entries give one plain and one bunker chunk, so both branches of expectLattice
    // run on generated heights.
    for (const glm::ivec2 pos :
         {pureChunk(BIOME_METAL_LATTICE, 0), pureChunk(BIOME_METAL_LATTICE, 1)}) {
        SCOPED_TRACE(testing::Message() << "chunk " << pos.x << "," << pos.y);
        ScratchChunk s(pos);
        const bool bunker = pos.x % 5 == 0 && pos.y % 5 == 0;
        expectLattice(
            s.chunk, [pos](int x, int z) { return heightIn(pos, x, z); }, bunker);
    }
}

TEST(Generation, SameChunkGeneratesTheSameTerrainTwice) {
    struct Case {
        int biome;
        // Cells whose block comes from the dice.
        std::function<bool(int x, int y, int z)> diceDriven;
    };
    // The dice move on between the two chunks, so the cells they decide cannot be compared. The
    // cavern used here is the plain one, with a random corner only; a wall chunk would need its
    // edges listed too. The laboratory excludes every cell and relies on the floor check further
    // down.
    const Case cases[] = {
        {BIOME_SEA, [](int, int y, int) { return y == 36; }},
        {BIOME_METAL_LATTICE, [](int, int, int) { return false; }},
        {BIOME_SLOPE_CAVERN, [](int x, int, int z) { return x == 0 && z == 0; }},
        {BIOME_LABORATORY, [](int, int, int) { return true; }},
    };
    for (const Case& c : cases) {
        const glm::ivec2 pos = pureChunk(c.biome);
        // One directory serves both chunks. It is declared first and so destroyed after them.
        ScratchDir dir;
        Chunk first(pos);
        Chunk second(pos);
        for (int y = 0; y < 128; ++y) {
            for (int z = 0; z < 16; ++z) {
                for (int x = 0; x < 16; ++x) {
                    if (!c.diceDriven(x, y, z)) {
                        ASSERT_EQ(first.getBlock(x, y, z), second.getBlock(x, y, z))
                            << "biome " << c.biome << " at " << x << "," << y << "," << z;
                    }
                }
            }
        }
        // The laboratory's furniture is dice-driven, its floor is not.
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                const int h = heightIn(pos, x, z);
                EXPECT_EQ(first.getBlock(x, h, z), second.getBlock(x, h, z));
            }
        }
    }
}

TEST(LargeStructures, AtMostOnePerRowOfColumns) {
    // Every large structure reaches the column (1, *, 1); props stay in their own
    // column (5, *, 5). Run one column's rules until the dice start a structure, then go on with
    // the row's flag set: without the guard about 20 more would start.
    struct Case {
        int biome;
        int repeats;
    };
    const Case cases[] = {
        {BIOME_LUNAR_PLAIN, 100000}, {BIOME_DESERT, 100000}, {BIOME_NANO_FIELD, 40000}};
    // Column (1, *, 1) is empty unless a structure was built, because fillColumn is only asked to
    // fill (5, 5).
    auto structureStarted = [](const Chunk& chunk) {
        for (int y = 0; y < 128; ++y) {
            if (chunk.getBlock(1, y, 1) != BLOCK_AIR) {
                return true;
            }
        }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "biome " << c.biome);
        ColumnFixture f;
        bool structPlaced = false;
        // At about 20 starts per c.repeats calls, this limit allows for some 800, so running out
        // of tries without a single start is practically impossible.
        for (int i = 0; i < 40 * c.repeats && !structPlaced; ++i) {
            fillColumn(f.chunk, c.biome, 5, 5, 4, structPlaced);
            // fillColumn takes the flag by reference and must raise it in the very call that
            // builds a structure, neither earlier nor later.
            ASSERT_EQ(structureStarted(f.chunk), structPlaced);
        }
        ASSERT_TRUE(structPlaced) << "no structure was ever started";
        // Removes the structure just built, which would otherwise make the final check fail. The
        // flag stays true for the second run.
        f.clear();
        for (int i = 0; i < c.repeats; ++i) {
            fillColumn(f.chunk, c.biome, 5, 5, 4, structPlaced);
        }
        EXPECT_FALSE(structureStarted(f.chunk));
    }
}
