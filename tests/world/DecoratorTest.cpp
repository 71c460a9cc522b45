/*
 * Runs the decorators on a scratch chunk and compares the cells they leave with shapes worked out
 * independently. Most placements are random, so tests repeat them, require each result to be an
 * allowed one, and collect what was seen to show that the choices do occur. Small placements are
 * compared as whole cell maps, clipped at the chunk's edges. Large structures are checked by
 * position, some against a stone background, which reveals cells the decorator did not write.
 */
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "GenerationFixture.h"
#include "world/decorators/BaseDecorator.h"
#include "world/decorators/BunkerDecorator.h"
#include "world/decorators/DesertDecorator.h"
#include "world/decorators/LabDecorator.h"
#include "world/decorators/LunarDecorator.h"
#include "world/decorators/NanoDecorator.h"
#include "world/decorators/TreeDecorator.h"
#include "world/decorators/WeedDecorator.h"

namespace {

using BlockSet = std::set<BlockID>;

// One block relative to the point of placement, so the same list can be used in the middle of a
// chunk and at its rim.
struct Write {
    int dx, dy, dz;
    BlockID id;
};

// The cells a placement at (x, y, z) leaves in the chunk: later writes win, and whatever lies
// outside the chunk is lost.
CellMap placed(int x, int y, int z, const std::vector<Write>& writes) {
    CellMap cells;
    for (const Write& w : writes) {
        const int cx = x + w.dx, cy = y + w.dy, cz = z + w.dz;
        // At x = 15 a write with dx = 1 lands on 16 and is dropped, not wrapped into the next row.
        if (cx >= 0 && cx < 16 && cy >= 0 && cy < 128 && cz >= 0 && cz < 16) {
            // Assignment replaces an earlier entry for the same cell; insert would keep the first
            // one.
            cells[{cx, cy, cz}] = w.id;
        }
    }
    return cells;
}

std::vector<Write> single(BlockID id) {
    return {{0, 0, 0, id}};
}

// A tree as drawn: trunk, and plus-shaped leaf rings one level above trunk blocks 2 ... 4.
std::vector<Write> treeOfFive() {
    std::vector<Write> w;
    for (int i = 0; i < 5; ++i) {
        w.push_back({0, i, 0, BLOCK_WOOD1});
        if (i >= 2) {
            for (const auto& [dx, dz] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
                // The rings lie at heights 3, 4 and 5. The top one surrounds a cell above the
                // trunk, which ends at 4, so its centre stays empty.
                w.push_back({dx, i + 1, dz, BLOCK_LEAVES});
            }
        }
    }
    return w;
}

} // namespace

TEST(TreeDecorator, TreesLoseWhatFallsOutsideTheChunk) {
    struct Case {
        int x, y, z;
        std::size_t cells;
    };
    const Case cases[] = {
        {7, 40, 7, 17},  // whole: five trunk blocks and three rings of four leaves
        {15, 40, 7, 14}, // the +x leaves would lie at x = 16
        {0, 40, 0, 11},  // both the -x and the -z leaves are lost
        {7, 125, 7, 3},  // trunk 125 ... 127; the first ring would be at 128
    };
    for (const Case& c : cases) {
        ScratchChunk s;
        s.clear();
        TreeDecorator::placeTreeAt(s.chunk, c.x, c.y, c.z, 5);
        const CellMap cells = nonAirCells(s.chunk);
        EXPECT_EQ(cells, placed(c.x, c.y, c.z, treeOfFive())) << c.x << "," << c.y;
        // The literal count is a second check that does not depend on placed(), which would
        // otherwise be trusted to clip correctly. For example, the tree at x = 0, z = 0 loses two
        // leaves in each of three rings: 17 - 6 = 11.
        EXPECT_EQ(cells.size(), c.cells);
    }
    ScratchChunk s;
    s.clear();
    TreeDecorator::placeTreeAt(s.chunk, 7, 40, 7, 5);
    // Height 45 is 40 + 5, the level of the top leaf ring.
    EXPECT_EQ(s.chunk.getBlock(7, 45, 7), BLOCK_AIR) << "no leaf on top of the trunk";
}

TEST(Decorators, EachPlacementIsOneOfItsOutcomes) {
    struct Case {
        std::string name;
        int x, y, z;
        std::function<void(Chunk&, int, int, int)> place;
        // The complete list of allowed results. After clipping at the case's position they must
        // still differ from one another: the search below stops at the first match, so a duplicate
        // would stay unseen and fail the test.
        std::vector<std::vector<Write>> outcomes;
    };
    const std::vector<Write> ammo = {
        {0, 6, 0, BLOCK_AMMO}, {0, 7, 0, BLOCK_AMMO}, {1, 6, 0, BLOCK_AMMO}, {1, 7, 0, BLOCK_AMMO}};
    // Most of these hang six or more cells above the given point; the valve column starts at the
    // point itself. On the +x rim just the ammo block changes, keeping two of its four cells.
    const std::vector<std::vector<Write>> labThings = {
        {{0, 6, 0, BLOCK_FISH_BLOCK1}},
        {{0, 6, 0, BLOCK_FISH_BLOCK2}},
        {{0, 6, 0, BLOCK_METEORITE_BLOCK},
         {0, 7, 0, BLOCK_ION_UPGRADE},
         {0, 8, 0, BLOCK_ION_UPGRADE},
         {0, 9, 0, BLOCK_ION_UPGRADE},
         {0, 10, 0, BLOCK_METEORITE_BLOCK}},
        {{0, 6, 0, BLOCK_GLASS},
         {0, 7, 0, BLOCK_GLASS},
         {0, 8, 0, BLOCK_GLASS},
         {0, 9, 0, BLOCK_GLASS},
         {0, 10, 0, BLOCK_GLASS}},
        {{0, 0, 0, BLOCK_VALVE}, {0, 1, 0, BLOCK_SCHWIMMPANZER_BLOCK}, {0, 2, 0, BLOCK_VALVE}},
        ammo,
    };
    // At height 127 the upper cells are lost: two boxes become one, and the crystal ball leaves
    // just its brick. At x = 15 the military block also loses its second column, so one cell
    // remains.
    const std::vector<std::vector<Write>> bunkerThings = {
        single(BLOCK_JETPACK),
        single(BLOCK_ATOM),
        single(BLOCK_MILK),
        {{0, 0, 0, BLOCK_BOX}, {0, 1, 0, BLOCK_BOX}},
        {{0, 1, 0, BLOCK_CRYSTAL_BALL}, {0, 0, 0, BLOCK_BRICK2}},
        {{0, 0, 0, BLOCK_MILITARY_BLOCK},
         {0, 1, 0, BLOCK_MILITARY_BLOCK},
         {1, 0, 0, BLOCK_MILITARY_BLOCK},
         {1, 1, 0, BLOCK_MILITARY_BLOCK}},
    };
    // The tires form a cross of five with one more on top. At x = 0 the tire at dx = -1 is lost
    // and five remain.
    const std::vector<std::vector<Write>> baseClutter = {
        {{0, 0, 0, BLOCK_BRICK5}, {0, 1, 0, BLOCK_EARTH_BLOCK}},
        {{0, 0, 0, BLOCK_TIRE},
         {0, 1, 0, BLOCK_TIRE},
         {1, 0, 0, BLOCK_TIRE},
         {-1, 0, 0, BLOCK_TIRE},
         {0, 0, -1, BLOCK_TIRE},
         {0, 0, 1, BLOCK_TIRE}},
        {{0, 0, 0, BLOCK_BRICK5}, {0, 1, 0, BLOCK_COMPUTER}},
    };
    std::vector<std::vector<Write>> flowers;
    for (BlockID id : {BLOCK_GRASS_DOODADD, BLOCK_FLOWER1, BLOCK_FLOWER2, BLOCK_FLOWER3,
                       BLOCK_FLOWER4, BLOCK_FLOWER5}) {
        flowers.push_back(single(id));
    }
    // Copied before the cabbage is added, so the two lists differ in that entry alone and the
    // flowers-only case fails if a cabbage appears.
    std::vector<std::vector<Write>> weeds = flowers;
    weeds.push_back(single(BLOCK_CABBAGE));

    // Binds the flag and returns a function with the four parameters that the place field expects.
    auto weed = [](bool flowersOnly) {
        return [flowersOnly](Chunk& c, int x, int y, int z) {
            WeedDecorator::placeWeedAt(c, x, y, z, flowersOnly);
        };
    };
    const Case cases[] = {
        {"weed", 4, 50, 4, weed(false), weeds},
        {"flowers only, never a cabbage", 4, 50, 4, weed(true), flowers},
        {"lunar prop",
         3,
         20,
         3,
         LunarDecorator::placePropAt,
         {single(BLOCK_SPACE_DOODADD1), single(BLOCK_FENCE_MODERN), single(BLOCK_BLUE_BRICK1),
          single(BLOCK_BLUE_BRICK2), single(BLOCK_BLUE_BRICK_CHISELED1),
          single(BLOCK_BLUE_BRICK_CHISELED2), single(BLOCK_SCOPE)}},
        {"desert prop",
         3,
         20,
         3,
         DesertDecorator::placePropAt,
         {single(BLOCK_MEATBALL), single(BLOCK_SITTING_FIGURE), single(BLOCK_BLACK_DWARF),
          single(BLOCK_GIGA_HEAD)}},
        {"nano prop", 3, 20, 3, NanoDecorator::placePropAt, {single(BLOCK_WTF)}},
        {"lab thing", 5, 30, 5, LabDecorator::placeThingAt, labThings},
        {"lab thing on the +x rim", 15, 30, 5, LabDecorator::placeThingAt, labThings},
        {"bunker thing", 5, 30, 5, BunkerDecorator::placeThingAt, bunkerThings},
        {"bunker thing at the +x rim and the top", 15, 127, 0, BunkerDecorator::placeThingAt,
         bunkerThings},
        {"base clutter", 8, 40, 8, BaseDecorator::placeWeedAt, baseClutter},
        {"base clutter on the -x rim", 0, 40, 7, BaseDecorator::placeWeedAt, baseClutter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CellMap> expected;
        for (const auto& outcome : c.outcomes) {
            expected.push_back(placed(c.x, c.y, c.z, outcome));
        }
        // Has one entry for each outcome, at the same index as in expected.
        std::vector<bool> seen(expected.size(), false);
        ScratchChunk s;
        // Enough repeats for rare choices: an outcome drawn once in a hundred times would be
        // absent from all 1000 trials in about one run out of 23,000.
        for (int trial = 0; trial < 1000; ++trial) {
            // Blocks from the trial before would otherwise mix into this result.
            s.clear();
            c.place(s.chunk, c.x, c.y, c.z);
            const CellMap cells = nonAirCells(s.chunk);
            const auto match = std::find(expected.begin(), expected.end(), cells);
            // Must stop the test here, since without a match the index below would lie past the
            // end of seen.
            ASSERT_NE(match, expected.end())
                << "an unexpected placement of " << cells.size() << " cells";
            seen[match - expected.begin()] = true;
        }
        // Fails if an allowed outcome never came up, so the list cannot hold results that the
        // decorator no longer produces.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), std::ptrdiff_t(seen.size()));
    }
}

TEST(LunarDecorator, BaseFillsTheChunkWithFloorWallsRoofAndGlobes) {
    // These put the floor at 60, the walls at 61 to 64 and the roof at 65. The globe heights
    // further down are literals that depend on both values.
    const int sY = 60, sh = 4;
    ScratchChunk s;
    // Stone shows which cells the base leaves unwritten.
    s.fill(BLOCK_STONE);
    LunarDecorator::placeStructureAt(s.chunk, sY, sh);
    const BlockSet walls = {BLOCK_BRICK6, BLOCK_BRICK4};
    const BlockSet props = {
        BLOCK_SPACE_DOODADD1, BLOCK_FENCE_MODERN,         BLOCK_BLUE_BRICK1,
        BLOCK_BLUE_BRICK2,    BLOCK_BLUE_BRICK_CHISELED1, BLOCK_BLUE_BRICK_CHISELED2,
        BLOCK_SCOPE};
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            EXPECT_EQ(s.chunk.getBlock(x, sY - 1, z), BLOCK_STONE);
            EXPECT_EQ(s.chunk.getBlock(x, sY, z), BLOCK_METAL);
            // The side at z = 0 is open at x = 7 and x = 8 over the full wall height, which makes
            // the doorway.
            const bool wall = x == 0 || x == 15 || z == 15 || (z == 0 && x != 7 && x != 8);
            for (int y = sY + 1; y <= sY + sh; ++y) {
                const BlockID b = s.chunk.getBlock(x, y, z);
                if (wall) {
                    EXPECT_TRUE(walls.count(b)) << x << "," << y << "," << z;
                } else if (z == 14) {
                    // This row is tested before x == 1, so the corner cell (1, 14) belongs to the
                    // consoles and not to the shelf. One pair of blocks is allowed at height 61
                    // and another at 62 to 64.
                    const BlockSet consoles =
                        y == sY + 1 ? BlockSet{BLOCK_ION_CROSS_SHIP_HULL, BLOCK_SHIP_HULL2}
                                    : BlockSet{BLOCK_ROCKET_ICON, BLOCK_COMPUTER};
                    EXPECT_TRUE(consoles.count(b)) << x << "," << y << "," << z;
                } else if (x == 1) {
                    // The column along x = 1 has a brick at 61, a prop at 62 and untouched stone
                    // at 63 and 64.
                    if (y == sY + 1) {
                        EXPECT_EQ(b, BLOCK_ORNAMENTAL_BRICK1);
                    } else if (y == sY + 2) {
                        EXPECT_TRUE(props.count(b));
                    } else {
                        EXPECT_EQ(b, BLOCK_STONE) << "the shelf above the props is left";
                    }
                } else {
                    // The background was stone, so air here means that the decorator cleared these
                    // cells itself.
                    EXPECT_EQ(b, BLOCK_AIR) << "interior and doorway at " << x << "," << z;
                }
            }
            EXPECT_EQ(s.chunk.getBlock(x, sY + sh + 1, z), BLOCK_ORNAMENTAL_BRICK2);
        }
    }
    // Two rows of two above the doorway, at sY + sh + 2 = 66 and one higher.
    const CellMap globes = {{{8, 66, 0}, BLOCK_GLOBE1},
                            {{7, 66, 0}, BLOCK_GLOBE2},
                            {{8, 67, 0}, BLOCK_GLOBE3},
                            {{7, 67, 0}, BLOCK_GLOBE4}};
    // Goes up to the top of the chunk, so a block written anywhere above the roof, other than the
    // globes, is found.
    for (int y = sY + sh + 2; y < 128; ++y) {
        for (int z = 0; z < 16; ++z) {
            for (int x = 0; x < 16; ++x) {
                const auto globe = globes.find({x, y, z});
                EXPECT_EQ(s.chunk.getBlock(x, y, z),
                          globe == globes.end() ? BlockID(BLOCK_STONE) : globe->second);
            }
        }
    }
}

TEST(DesertDecorator, CubeIsSolidFromTheCornerWithOneMaterial) {
    std::set<int> sizes;
    BlockSet materials;
    ScratchChunk s;
    for (int trial = 0; trial < 300; ++trial) {
        s.clear();
        DesertDecorator::placeStructureAt(s.chunk, 50);
        const CellMap cells = nonAirCells(s.chunk);
        int size = 0;
        // Measures the cube along its bottom edge from the corner. A full row would end the loop
        // at 16, which the upper bound below then rejects.
        while (s.chunk.getBlock(size, 50, 0) != BLOCK_AIR && size < 16) {
            ++size;
        }
        ASSERT_GE(size, 2);
        ASSERT_LE(size, 15);
        // Together with the bounds checked for each cell this proves the cube solid: size cubed
        // cells, all inside a box of that volume, leave no gap. A size of 2 must give 8 cells.
        ASSERT_EQ(cells.size(), std::size_t(size * size * size));
        const BlockID material = cells.begin()->second;
        for (const auto& [cell, id] : cells) {
            ASSERT_LT(cell[0], size);
            ASSERT_GE(cell[1], 50);
            ASSERT_LT(cell[1], 50 + size);
            ASSERT_LT(cell[2], size);
            ASSERT_EQ(id, material);
        }
        sizes.insert(size);
        materials.insert(material);
    }
    // Both ends of the size range have to appear within the 300 trials, so a range narrowed at
    // either end is noticed.
    EXPECT_TRUE(sizes.count(2));
    EXPECT_TRUE(sizes.count(15)) << "the largest cube fills 0 ... 14";
    EXPECT_EQ(materials, (BlockSet{BLOCK_EMBLEM_BLOCK, BLOCK_SANDSTONE}));
}

TEST(DesertDecorator, PyramidLayersShrinkByOneEachSide) {
    struct Case {
        int sY;
        std::vector<int> layerWidths; // bottom up; cut off at the top of the chunk
    };
    // Starting at 124 there is room for heights 124 to 127, so four of the eight layers remain.
    const Case cases[] = {{40, {15, 13, 11, 9, 7, 5, 3, 1}}, {124, {15, 13, 11, 9}}};
    BlockSet materials;
    for (const Case& c : cases) {
        for (int trial = 0; trial < 40; ++trial) {
            ScratchChunk s;
            s.clear();
            DesertDecorator::placePyramidAt(s.chunk, c.sY);
            const CellMap cells = nonAirCells(s.chunk);
            std::size_t total = 0;
            for (std::size_t d = 0; d < c.layerWidths.size(); ++d) {
                const int w = c.layerWidths[d];
                // Layer d covers 1 + d to 15 - d on both axes: the bottom runs from 1 to 15, and
                // layer 7 is the single cell at 8.
                const int from = 1 + int(d);
                for (int x = 0; x < 16; ++x) {
                    for (int z = 0; z < 16; ++z) {
                        const bool inside = x >= from && x < from + w && z >= from && z < from + w;
                        ASSERT_EQ(s.chunk.getBlock(x, c.sY + int(d), z) != BLOCK_AIR, inside)
                            << x << "," << c.sY + int(d) << "," << z;
                    }
                }
                total += std::size_t(w * w);
            }
            // The loop above looks at the pyramid's own heights, and the total covers the rest of
            // the chunk. For the whole pyramid it is 225 + 169 + 121 + 81 + 49 + 25 + 9 + 1 = 680.
            ASSERT_EQ(cells.size(), total) << "nothing outside the layers";
            for (const auto& [cell, id] : cells) {
                // Comparing with the first cell is enough to show that one pyramid does not mix
                // materials.
                ASSERT_EQ(id, cells.begin()->second);
            }
            materials.insert(cells.begin()->second);
        }
    }
    ScratchChunk s;
    s.clear();
    DesertDecorator::placePyramidAt(s.chunk, 40);
    // The tip is seven layers above the base, at 40 + 7 = 47.
    EXPECT_NE(s.chunk.getBlock(8, 47, 8), BLOCK_AIR);
    EXPECT_EQ(materials, (BlockSet{BLOCK_HAY, BLOCK_SANDSTONE}));
}

TEST(NanoDecorator, CubeIsAHollowShellOfNanoBlocks) {
    const BlockSet nano = {BLOCK_NANO1, BLOCK_NANO2, BLOCK_NANO3, BLOCK_NANO4,
                           BLOCK_NANO5, BLOCK_NANO6, BLOCK_NANO7};
    const int sY = 40;
    std::set<int> sizes;
    ScratchChunk s;
    // Repeats until a cube of size 16 has been checked, with a limit so that a decorator that
    // never makes one ends in a failure below and not in an endless loop.
    for (int trial = 0; trial < 200 && !sizes.count(16); ++trial) {
        // Stone shows that the inside is not written.
        s.fill(BLOCK_STONE);
        NanoDecorator::placeStructureAt(s.chunk, sY);
        int size = 0;
        // The bottom edge belongs to the shell, so the run of nano blocks along it gives the size.
        // The bound comes first and keeps the result at 16 or less.
        while (size < 16 && nano.count(s.chunk.getBlock(size, sY, 0))) {
            ++size;
        }
        ASSERT_GE(size, 12);
        for (int x = 0; x < 16; ++x) {
            for (int y = 0; y < 128; ++y) {
                for (int z = 0; z < 16; ++z) {
                    const bool inCube = x < size && z < size && y >= sY && y < sY + size;
                    // A cell belongs to the shell if it lies on one of the six faces. With size 12
                    // and sY = 40 these are x and z at 0 or 11, and y at 40 or 51.
                    const bool shell = inCube && (x == 0 || z == 0 || x == size - 1 ||
                                                  z == size - 1 || y == sY || y == sY + size - 1);
                    const BlockID b = s.chunk.getBlock(x, y, z);
                    // Checked for the whole chunk in both directions: a hole in the shell fails,
                    // and so does a nano block inside or outside it.
                    ASSERT_EQ(nano.count(b) == 1, shell) << x << "," << y << "," << z;
                    if (!shell) {
                        ASSERT_EQ(b, BLOCK_STONE);
                    }
                }
            }
        }
        sizes.insert(size);
    }
    EXPECT_TRUE(sizes.count(16)) << "a size-16 cube covers the whole footprint";
    std::set<BlockID> drawn;
    for (int i = 0; i < 500; ++i) {
        drawn.insert(NanoDecorator::randomNanoBlock());
    }
    // Equality of the sets means that all seven blocks were drawn and nothing else was.
    EXPECT_EQ(drawn, nano);
}
