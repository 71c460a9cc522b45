/*
 * Compares the blocks that registerBlockTable() puts into a registry with a list written out by
 * hand. Each test starts from its own registry made by filledRegistry(). The first test goes
 * through the expected rows one at a time, the second looks at the atlas cells of the whole
 * registry together, and the third pins the encoded bytes of names outside plain ASCII.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "blocks/BlockTable.h"

namespace {

// The number and the enumerator are listed side by side, so renumbering the enum fails the test
// even if the table follows the change. Column and row name the block's atlas cell, counted from
// 0.
struct ExpectedRow {
    int id;
    BlockIDs identifier;
    int column;
    int row;
    const char* name; // null where the name is free to choose
};

// Written out from the catalogue as published to players, independently of the table source.
const ExpectedRow EXPECTED[] = {
    {1, BLOCK_DIRT, 0, 1, "Land"},
    {2, BLOCK_GRASS, 0, 2, "New Land"},
    {3, BLOCK_METAL, 0, 0, nullptr},
    {4, BLOCK_STONE, 1, 0, "Masonry"},
    {5, BLOCK_LEAVES, 1, 1, "Fagaceae"},
    {6, BLOCK_WOOD1, 1, 2, "Quercus"},
    {7, BLOCK_TRIANGLE, 4, 0, "Eucledacium"},
    {8, BLOCK_BLUE_BRICK1, 2, 0, "Demented Astro Ashlar"},
    {9, BLOCK_BLUE_BRICK2, 3, 0, "Astro Ashlar"},
    {10, BLOCK_BLUE_BRICK_CHISELED1, 5, 0, "Happy Demented Astro Ashlar"},
    {11, BLOCK_BLUE_BRICK_CHISELED2, 6, 0, "Happy Astro Ashlar"},
    {12, BLOCK_NANO1, 7, 0, "Foundation"},
    {13, BLOCK_NANO2, 8, 0, "Hyperautomaton Foundation"},
    {14, BLOCK_NANO3, 9, 0, "Deep Learning Foundation"},
    {15, BLOCK_NANO4, 10, 0, "Zero Trust Foundation"},
    {16, BLOCK_NANO5, 11, 0, "DevOps Foundation"},
    {17, BLOCK_NANO6, 12, 0, "Green Tech Foundation"},
    {18, BLOCK_NANO7, 13, 0, "Big Data Foundation"},
    {19, BLOCK_CRYSTAL1, 14, 0, "Dzsamcséfbigybávdöp"},
    {20, BLOCK_ORNAMENTAL_BRICK1, 2, 1, "Hexahedron"},
    {21, BLOCK_ORNAMENTAL_BRICK2, 3, 1, "Imbued Hexahedron"},
    {22, BLOCK_BEDROCK, 4, 1, "Mantle"},
    {23, BLOCK_ION_CROSS_SHIP_HULL, 5, 1, "Decentralizer"},
    {24, BLOCK_CANDY_BLOCK, 6, 1, "Fluctosium"},
    {25, BLOCK_GLASS, 9, 1, "Optical Enhancer"},
    {26, BLOCK_BRICK1, 11, 1, "Bastard Brick"},
    {27, BLOCK_GREEN_BRICK, 6, 2, "Reservoir"},
    {28, BLOCK_MAGIC_GLASS, 7, 2, "Opticus Enchantus"},
    {29, BLOCK_MAP_SKIN, 8, 2, "Cardboard"},
    {30, BLOCK_HAY, 10, 2, "Durum"},
    {31, BLOCK_EMBLEM_BLOCK, 12, 2, nullptr},
    {32, BLOCK_VALVE, 4, 3, "Acid Block"},
    {33, BLOCK_METEORITE_BLOCK, 5, 3, "Crust"},
    {34, BLOCK_AMMO, 7, 3, "Cornucopia"},
    {35, BLOCK_CUT_SANDSTONE, 9, 3, "Gypsium"},
    {36, BLOCK_WHITE_BRICK, 11, 3, "Finnish Laboratory Block"},
    {37, BLOCK_BOX, 13, 3, "Package"},
    {38, BLOCK_GLOBE1, 1, 4, "Vovuvidiv SW"},
    {39, BLOCK_GLOBE2, 2, 4, "Vovuvidiv SE"},
    {40, BLOCK_GLOBE3, 1, 5, "Vovuvidiv NW"},
    {41, BLOCK_GLOBE4, 2, 5, "Vovuvidiv NE"},
    {42, BLOCK_COMPUTER, 4, 4, "E-Rektor"},
    {43, BLOCK_SHIP_HULL2, 6, 4, "Quadrilateral frustum"},
    {44, BLOCK_MILITARY_BLOCK, 8, 4, "莲雾糕点榴"},
    {45, BLOCK_DARK_SAND, 10, 4, "Amorphous Ancient Land"},
    {46, BLOCK_FACILITY_TILE, 11, 4, "Doomsday Disputer"},
    {47, BLOCK_SANDSTONE, 12, 4, "Pharaoh's Gambit"},
    {48, BLOCK_SCRAP_PILE, 5, 5, "Plumtax"},
    {49, BLOCK_BRICK2, 7, 5, "Brenvik"},
    {50, BLOCK_SAND2, 9, 5, "Slightly Ancient Land"},
    {51, BLOCK_CHISELED_WHITE_BRICK, 11, 5, "Fresh Light"},
    {52, BLOCK_WATER, 5, 6, "Liquid Ice"},
    {53, BLOCK_BRICK3, 6, 6, "Br000000ck"},
    {54, BLOCK_BRICK4, 8, 6, "Brffffffck"},
    {55, BLOCK_GIGA_HEAD, 9, 6, nullptr},
    {56, BLOCK_BRICK5, 10, 6, "Br0000ffck"},
    {57, BLOCK_CRACKED_SAND, 12, 6, "Pulverized Ancient Land"},
    {58, BLOCK_TIRE, 5, 7, "Rubber Clockwork"},
    {59, BLOCK_BRICK6, 7, 7, "Microslop Brick"},
    {60, BLOCK_ROCKET_ICON, 8, 7, "IW-77 N.A.S (Nuclear Averter System)"},
    {61, BLOCK_BRICK7, 9, 7, "Macrohard"},
    {62, BLOCK_BRICK8, 10, 7, "Σ/σ"},
    {63, BLOCK_SAND, 11, 7, "Common Ancient Land"},
    {64, BLOCK_STUXNET, 12, 7, "Sylicon Chip-Chip"},
    {65, BLOCK_CHISELED_SAND, 13, 7, "Kneaded Ancient Land"},
    {66, BLOCK_EARTH_BLOCK, 6, 8, "Far Far Far Block"},
    {67, BLOCK_SCHWIMMPANZER_BLOCK, 9, 8, "The Windmill"},
    {68, BLOCK_OLMAR, 10, 8, "Olmar"},
    {69, BLOCK_FISH_BLOCK1, 5, 9, nullptr},
    {70, BLOCK_ION_UPGRADE, 6, 9, "MG-85W/847328728 - GQ Distant Holocrone Modulator"},
    {71, BLOCK_FISH_BLOCK2, 7, 9, "Tornado Meat"},
    {72, BLOCK_GRASS_DOODADD, 0, 4, "Rustler"},
    {73, BLOCK_BARRELS, 1, 3, "Holdings"},
    {74, BLOCK_WTF, 15, 0, "???????????????????????"},
    {75, BLOCK_SPACE_DOODADD1, 2, 2, "Quistel"},
    {76, BLOCK_FLOWER1, 3, 2, "Fauna"},
    {77, BLOCK_FLOWER2, 4, 2, "Hol van Virág?"},
    {78, BLOCK_FLOWER3, 5, 2, "SCP-067"},
    {79, BLOCK_FENCE_MODERN, 2, 3, "وغضو"},
    {80, BLOCK_SCOPE, 3, 3, "Sight Sovereign"},
    {81, BLOCK_IRON_BARS, 6, 3, "Conscrictor"},
    {82, BLOCK_MILK, 8, 3, nullptr},
    {83, BLOCK_CABBAGE, 5, 4, "Gyökércs"},
    {84, BLOCK_JETPACK, 7, 4, "Jetpack"},
    {85, BLOCK_CRYSTAL_BALL, 6, 5, "Bübác"},
    {86, BLOCK_ATOM, 7, 6, "Critical Mass"},
    {87, BLOCK_BLACK_DWARF, 6, 7, "Numb Digger (Black Dwarf)"},
    {88, BLOCK_SITTING_FIGURE, 14, 7, "CompressionMan"},
    {89, BLOCK_FLOWER4, 4, 8, "Limp Flower"},
    {90, BLOCK_FLOWER5, 5, 8, "Throbbing Flower"},
    {91, BLOCK_MEATBALL, 8, 8, "Gömböc"},
};

// Returns a new registry on every call, so nothing a test does to its own can reach another.
BlockDataRegistry filledRegistry() {
    BlockDataRegistry registry;
    registerBlockTable(registry);
    return registry;
}

} // namespace

TEST(BlockTable, EveryRowHasItsCellNameAndFaceType) {
    // The expected ids run from 1 to 91 without repeats. Together with the size check below and
    // exists() for each row, this means the registry holds exactly these ids: one extra block
    // would make the size 92. Adding a block therefore needs a new row and both counts raised.
    static_assert(std::size(EXPECTED) == 91);
    BlockDataRegistry registry = filledRegistry();
    EXPECT_EQ(registry.registry.size(), 91u);

    for (const ExpectedRow& row : EXPECTED) {
        SCOPED_TRACE("id " + std::to_string(row.id));
        // Ties the enumerator to its number, independently of what the registry holds.
        EXPECT_EQ(static_cast<int>(row.identifier), row.id);
        // Must stop the test when the id is absent, since get() throws for an unregistered id.
        ASSERT_TRUE(registry.exists(static_cast<BlockID>(row.id)));
        const BlockData& data = registry.get(static_cast<BlockID>(row.id));
        EXPECT_EQ(data.getID(), row.id);
        // Comparing floats exactly is fine here, because small whole numbers have exact float
        // values.
        EXPECT_EQ(data.getAtlasOffset(), glm::vec2(row.column, row.row));
        if (row.name != nullptr) {
            EXPECT_EQ(data.getName(), row.name);
        } else {
            EXPECT_FALSE(data.getName().empty());
        }
        // The solid flag is not the same as collidable(): water, id 52, is registered as solid
        // here, while BlockPropertiesTest expects it not to be collidable.
        EXPECT_TRUE(data.isSolid());
        // Grass is the one kind with a separate top picture. Its own cell is (0, 2) and the top is
        // taken from (0, 3).
        EXPECT_EQ(data.faceType, row.identifier == BLOCK_GRASS ? FACE_TOP_BOTTOM : FACE_UNIFORM);
    }
}

TEST(BlockTable, AtlasCellsAreDistinctAndInsideTheAtlas) {
    BlockDataRegistry registry = filledRegistry();
    // The cells are copied into pairs because glm::vec2 has no ordering that std::set could use.
    std::set<std::pair<float, float>> cells;
    // Walks the registry instead of EXPECTED, so a block missing from the list above is checked
    // too.
    for (const auto& [id, data] : registry.registry) {
        const glm::vec2& cell = data.atlasOffset;
        // insert() reports false when an earlier block already took the cell. The limits below are
        // the last column and row of a 16 by 10 atlas; BLOCK_WTF at (15, 0) and BLOCK_ION_UPGRADE
        // at (6, 9) reach them.
        EXPECT_TRUE(cells.insert({cell.x, cell.y}).second) << "cell shared by id " << int(id);
        EXPECT_GE(cell.x, 0.0f);
        EXPECT_LE(cell.x, 15.0f);
        EXPECT_GE(cell.y, 0.0f);
        EXPECT_LE(cell.y, 9.0f);
    }
    // The grass top is drawn from the cell above grass, so no kind may sit there.
    EXPECT_EQ(cells.count({0.0f, 3.0f}), 0u);
}

// The names in EXPECTED are ordinary literals that depend on how the compiler reads this source
// file. If it misread this file and the table alike, that comparison would still pass; the escaped
// bytes used here do not depend on the source encoding.
TEST(BlockTable, UnicodeNamesKeepTheirExactBytes) {
    BlockDataRegistry registry = filledRegistry();
    // Built from a count, so a question mark lost or added in the name is caught.
    EXPECT_EQ(registry.get(BLOCK_WTF).name, std::string(23, '?'));
    const std::string military = registry.get(BLOCK_MILITARY_BLOCK).name;
    // size() counts bytes, not characters: five characters of three UTF-8 bytes each make 15.
    EXPECT_EQ(military.size(), 15u);
    EXPECT_EQ(military, "\xE8\x8E\xB2\xE9\x9B\xBE\xE7\xB3\x95\xE7\x82\xB9\xE6\xA6\xB4");
    // A hex escape runs on through any hex digits that follow it. The slash is not one, so it ends
    // the first escape cleanly.
    EXPECT_EQ(registry.get(BLOCK_BRICK8).name, "\xCE\xA3/\xCF\x83");
}
