/*
 * Holds the fixed list of block kinds and copies it into a registry on request. The rows are
 * compile-time constants that last for the whole run, while the registry receives its own
 * BlockData objects built from them. Air has no row, so registering this table alone leaves
 * BLOCK_AIR unknown to the registry.
 */
#include "blocks/BlockTable.h"

#include <array>
#include <string>

namespace {

// Each row reads id, column, row, name, so stone at 1, 0 is the second cell of the first row. The
// size has to be kept in step with the list: an extra row fails to compile, but a missing one
// leaves a zero-filled row with an empty name at the end, which would be registered like the
// others. Some names hold non-ASCII text, so their size() is not a count of visible characters.
constexpr std::array<BlockTableRow, 91> ROWS{{
    {BLOCK_DIRT, 0, 1, "Land"},
    {BLOCK_GRASS, 0, 2, "New Land"},
    {BLOCK_METAL, 0, 0, "Riveted Lattice"},
    {BLOCK_STONE, 1, 0, "Masonry"},
    {BLOCK_LEAVES, 1, 1, "Fagaceae"},
    {BLOCK_WOOD1, 1, 2, "Quercus"},
    {BLOCK_TRIANGLE, 4, 0, "Eucledacium"},
    {BLOCK_BLUE_BRICK1, 2, 0, "Demented Astro Ashlar"},
    {BLOCK_BLUE_BRICK2, 3, 0, "Astro Ashlar"},
    {BLOCK_BLUE_BRICK_CHISELED1, 5, 0, "Happy Demented Astro Ashlar"},
    {BLOCK_BLUE_BRICK_CHISELED2, 6, 0, "Happy Astro Ashlar"},
    {BLOCK_NANO1, 7, 0, "Foundation"},
    {BLOCK_NANO2, 8, 0, "Hyperautomaton Foundation"},
    {BLOCK_NANO3, 9, 0, "Deep Learning Foundation"},
    {BLOCK_NANO4, 10, 0, "Zero Trust Foundation"},
    {BLOCK_NANO5, 11, 0, "DevOps Foundation"},
    {BLOCK_NANO6, 12, 0, "Green Tech Foundation"},
    {BLOCK_NANO7, 13, 0, "Big Data Foundation"},
    {BLOCK_CRYSTAL1, 14, 0, "Dzsamcséfbigybávdöp"},
    {BLOCK_ORNAMENTAL_BRICK1, 2, 1, "Hexahedron"},
    {BLOCK_ORNAMENTAL_BRICK2, 3, 1, "Imbued Hexahedron"},
    {BLOCK_BEDROCK, 4, 1, "Mantle"},
    {BLOCK_ION_CROSS_SHIP_HULL, 5, 1, "Decentralizer"},
    {BLOCK_CANDY_BLOCK, 6, 1, "Fluctosium"},
    {BLOCK_GLASS, 9, 1, "Optical Enhancer"},
    {BLOCK_BRICK1, 11, 1, "Bastard Brick"},
    {BLOCK_GREEN_BRICK, 6, 2, "Reservoir"},
    {BLOCK_MAGIC_GLASS, 7, 2, "Opticus Enchantus"},
    {BLOCK_MAP_SKIN, 8, 2, "Cardboard"},
    {BLOCK_HAY, 10, 2, "Durum"},
    {BLOCK_EMBLEM_BLOCK, 12, 2, "Sigil of the Summoner"},
    {BLOCK_VALVE, 4, 3, "Acid Block"},
    {BLOCK_METEORITE_BLOCK, 5, 3, "Crust"},
    {BLOCK_AMMO, 7, 3, "Cornucopia"},
    {BLOCK_CUT_SANDSTONE, 9, 3, "Gypsium"},
    {BLOCK_WHITE_BRICK, 11, 3, "Finnish Laboratory Block"},
    {BLOCK_BOX, 13, 3, "Package"},
    {BLOCK_GLOBE1, 1, 4, "Vovuvidiv SW"},
    {BLOCK_GLOBE2, 2, 4, "Vovuvidiv SE"},
    {BLOCK_GLOBE3, 1, 5, "Vovuvidiv NW"},
    {BLOCK_GLOBE4, 2, 5, "Vovuvidiv NE"},
    {BLOCK_COMPUTER, 4, 4, "E-Rektor"},
    {BLOCK_SHIP_HULL2, 6, 4, "Quadrilateral frustum"},
    {BLOCK_MILITARY_BLOCK, 8, 4, "莲雾糕点榴"},
    {BLOCK_DARK_SAND, 10, 4, "Amorphous Ancient Land"},
    {BLOCK_FACILITY_TILE, 11, 4, "Doomsday Disputer"},
    {BLOCK_SANDSTONE, 12, 4, "Pharaoh's Gambit"},
    {BLOCK_SCRAP_PILE, 5, 5, "Plumtax"},
    {BLOCK_BRICK2, 7, 5, "Brenvik"},
    {BLOCK_SAND2, 9, 5, "Slightly Ancient Land"},
    {BLOCK_CHISELED_WHITE_BRICK, 11, 5, "Fresh Light"},
    {BLOCK_WATER, 5, 6, "Liquid Ice"},
    {BLOCK_BRICK3, 6, 6, "Br000000ck"},
    {BLOCK_BRICK4, 8, 6, "Brffffffck"},
    {BLOCK_GIGA_HEAD, 9, 6, "Giga Head"},
    {BLOCK_BRICK5, 10, 6, "Br0000ffck"},
    {BLOCK_CRACKED_SAND, 12, 6, "Pulverized Ancient Land"},
    {BLOCK_TIRE, 5, 7, "Rubber Clockwork"},
    {BLOCK_BRICK6, 7, 7, "Microslop Brick"},
    {BLOCK_ROCKET_ICON, 8, 7, "IW-77 N.A.S (Nuclear Averter System)"},
    {BLOCK_BRICK7, 9, 7, "Macrohard"},
    {BLOCK_BRICK8, 10, 7, "Σ/σ"},
    {BLOCK_SAND, 11, 7, "Common Ancient Land"},
    {BLOCK_STUXNET, 12, 7, "Sylicon Chip-Chip"},
    {BLOCK_CHISELED_SAND, 13, 7, "Kneaded Ancient Land"},
    {BLOCK_EARTH_BLOCK, 6, 8, "Far Far Far Block"},
    {BLOCK_SCHWIMMPANZER_BLOCK, 9, 8, "The Windmill"},
    {BLOCK_OLMAR, 10, 8, "Olmar"},
    {BLOCK_FISH_BLOCK1, 5, 9, "Scaled Carp Brick"},
    {BLOCK_ION_UPGRADE, 6, 9, "MG-85W/847328728 - GQ Distant Holocrone Modulator"},
    {BLOCK_FISH_BLOCK2, 7, 9, "Tornado Meat"},
    {BLOCK_GRASS_DOODADD, 0, 4, "Rustler"},
    {BLOCK_BARRELS, 1, 3, "Holdings"},
    {BLOCK_WTF, 15, 0, "???????????????????????"},
    {BLOCK_SPACE_DOODADD1, 2, 2, "Quistel"},
    {BLOCK_FLOWER1, 3, 2, "Fauna"},
    {BLOCK_FLOWER2, 4, 2, "Hol van Virág?"},
    {BLOCK_FLOWER3, 5, 2, "SCP-067"},
    {BLOCK_FENCE_MODERN, 2, 3, "وغضو"},
    {BLOCK_SCOPE, 3, 3, "Sight Sovereign"},
    {BLOCK_IRON_BARS, 6, 3, "Conscrictor"},
    {BLOCK_MILK, 8, 3, "Moon Milk"},
    {BLOCK_CABBAGE, 5, 4, "Gyökércs"},
    {BLOCK_JETPACK, 7, 4, "Jetpack"},
    {BLOCK_CRYSTAL_BALL, 6, 5, "Bübác"},
    {BLOCK_ATOM, 7, 6, "Critical Mass"},
    {BLOCK_BLACK_DWARF, 6, 7, "Numb Digger (Black Dwarf)"},
    {BLOCK_SITTING_FIGURE, 14, 7, "CompressionMan"},
    {BLOCK_FLOWER4, 4, 8, "Limp Flower"},
    {BLOCK_FLOWER5, 5, 8, "Throbbing Flower"},
    {BLOCK_MEATBALL, 8, 8, "Gömböc"},
}};

} // namespace

// The span refers to the constant array itself, with no copy, and stays valid until the program
// ends. Rows come in the order they are written above.
std::span<const BlockTableRow> blockTable() {
    return ROWS;
}

// Entries already registered under the same ids are overwritten, so changes meant to replace a
// row's data must be registered after this call.
void registerBlockTable(BlockDataRegistry& registry) {
    for (const BlockTableRow& row : ROWS) {
        // Grass sits at column 0, row 2. One row back for its bottom face gives 0, 1, the cell of
        // dirt; one row further for its top gives 0, 3, a cell no row names. Moving grass in the
        // atlas means moving those neighbours too.
        const int faceType = row.id == BLOCK_GRASS ? FACE_TOP_BOTTOM : FACE_UNIFORM;
        // The offset stays in whole cells, not texture coordinates: stone becomes (1.0, 0.0). The
        // solid flag is true for every row, water included, so it does not tell whether a
        // character is stopped; collidable() answers that.
        registry.registerBlock(BlockData(row.id, glm::vec2(row.column, row.row),
                                         std::string(row.name), true, faceType));
    }
}
