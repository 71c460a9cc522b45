/*
 * Checks the machine guide from two sides: against the machine catalogue it is built from, and
 * against the terrain that is supposed to supply its blocks. The guide tests read one shared book
 * through guide(), look up the catalogue entry of the same name, and compare order, drawn layers
 * and block counts. Several checks reach entries by position, such as back() for the destructor,
 * so they rely on the order that the first test pins. The last test leaves the book aside, fills
 * columns in a scratch chunk and searches them for each listed block.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockCatalogue.h"
#include "ScratchDir.h"
#include "machines/MachineCatalogue.h"
#include "machines/MachineGuide.h"
#include "world/Chunk.h"
#include "world/terrain/BiomeColumns.h"
#include "world/terrain/BiomeTable.h"

namespace {

// The book, built once: the entries are read by reference.
const std::vector<MachineGuideEntry>& guide() {
    // The catalogue comes first because the book is built from its registry. Both are static, so
    // references into the book stay valid until the program ends.
    static const BlockCatalogue catalogue;
    static const std::vector<MachineGuideEntry> book = machineGuide(catalogue.registry);
    return book;
}

// The trigger counts as an input too, since another machine may make it. The set drops repeats, so
// a block needed eight times appears once.
std::set<BlockID> blocksUsed(const MachineDefinition& machine) {
    std::set<BlockID> ids = {machine.trigger};
    for (const BlockRequirement& cell : machine.cells) {
        ids.insert(cell.id);
    }
    return ids;
}

TEST(MachineGuide, EachMachineComesAfterTheMachinesWhoseProductsItUses) {
    const std::vector<MachineGuideEntry>& book = guide();
    std::vector<std::string> order;
    for (const MachineGuideEntry& entry : book) {
        order.push_back(entry.name);
    }
    const std::vector<std::string> expected = {
        "Barrel chipper",          "Crystal Combiner",  "Rocket Assembler",     "Nano Fusion",
        "Stuxnet Virus Generator", "Giga Head Builder", "Black Hole Destructor"};
    EXPECT_EQ(order, expected);

    // Whatever the catalogue says: a machine's inputs made by another machine are made earlier.
    for (const MachineDefinition& machine : machineCatalogue()) {
        // Positions in the book's order are compared as iterators. A maker missing from the book
        // would give end(), which is not less than any position, so the check below would fail.
        const auto at = std::find(order.begin(), order.end(), machine.name);
        for (const MachineDefinition& maker : machineCatalogue()) {
            // A machine is not its own supplier, and a victory machine is passed over whatever its
            // product field holds. Comparing addresses works as long as machineCatalogue() hands
            // out the same container on each call.
            if (&maker == &machine || maker.victory ||
                !blocksUsed(machine).contains(maker.product)) {
                continue;
            }
            EXPECT_LT(std::find(order.begin(), order.end(), maker.name), at)
                << machine.name << " uses what " << maker.name << " makes";
        }
    }
}

// The comparison runs both ways: each drawn cell must be among the recipe's cells, and the number
// drawn must equal the number required. A cell missing from the drawing shows up in the count, a
// wrong one in the search.
TEST(MachineGuide, LayersHoldExactlyTheRecipesCellsWithTheTriggerMarked) {
    for (const MachineDefinition& machine : machineCatalogue()) {
        const std::vector<MachineGuideEntry>& book = guide();
        const MachineGuideEntry& entry =
            *std::find_if(book.begin(), book.end(),
                          [&](const MachineGuideEntry& e) { return e.name == machine.name; });
        // The three trigger indices locate one cell of the drawing, and offsets are measured from
        // it. Its layer must therefore have dy 0.
        const GuideLayer& triggerLayer = entry.layers.at(entry.triggerLayer);
        EXPECT_EQ(triggerLayer.dy, 0) << machine.name;
        EXPECT_EQ(triggerLayer.rows.at(entry.triggerRow).at(entry.triggerColumn), machine.trigger);
        // Every drawn non-air cell, back at its offset from the trigger, is a required cell.
        std::size_t drawn = 0;
        for (const GuideLayer& layer : entry.layers) {
            for (std::size_t row = 0; row < layer.rows.size(); ++row) {
                for (std::size_t col = 0; col < layer.rows[row].size(); ++col) {
                    const BlockID id = layer.rows[row][col];
                    // Columns run along x and rows along z. With the trigger in column 1, column 0
                    // is dx -1 and column 2 is dx 1; the cast keeps the subtraction signed.
                    const int dx = static_cast<int>(col) - entry.triggerColumn;
                    const int dz = static_cast<int>(row) - entry.triggerRow;
                    // Air pads the drawing, and the trigger is not listed among the recipe's
                    // cells, so neither is counted.
                    if (id == BLOCK_AIR || (dx == 0 && layer.dy == 0 && dz == 0)) {
                        continue;
                    }
                    ++drawn;
                    EXPECT_TRUE(std::any_of(machine.cells.begin(), machine.cells.end(),
                                            [&](const BlockRequirement& r) {
                                                return r.dx == dx && r.dy == layer.dy &&
                                                       r.dz == dz && r.id == id;
                                            }))
                        << machine.name << " draws " << int(id) << " at " << dx << "," << layer.dy
                        << "," << dz;
                }
            }
        }
        EXPECT_EQ(drawn, machine.cells.size()) << machine.name;
    }
}

TEST(MachineGuide, DestructorIsDrawnAsThreeLayersTopFirst) {
    const MachineGuideEntry& destructor = guide().back();
    const BlockID A = BLOCK_ATOM, R = BLOCK_ROCKET_ICON, C = BLOCK_COMPUTER, _ = BLOCK_AIR;
    // The size is asserted, not just expected, because the lines below index the layers.
    ASSERT_EQ(destructor.layers.size(), 3u);
    EXPECT_EQ(destructor.layers[0].dy, 1);
    using Rows = std::vector<std::vector<BlockID>>;
    // All three layers share one 3 by 3 frame, padded with air, so a cell keeps its row and column
    // from layer to layer. The lone rocket here sits straight above the computer.
    EXPECT_EQ(destructor.layers[0].rows, (Rows{{_, _, _}, {_, R, _}, {_, _, _}}));
    EXPECT_EQ(destructor.layers[1].rows, (Rows{{R, A, R}, {A, C, A}, {R, A, R}}));
    EXPECT_EQ(destructor.layers[2].rows, (Rows{{_, A, _}, {A, R, A}, {_, A, _}}));
    EXPECT_EQ(destructor.triggerLayer, 1);
    EXPECT_EQ(destructor.triggerRow, 1);
    EXPECT_EQ(destructor.triggerColumn, 1);
    EXPECT_TRUE(destructor.victory);

    // The combiner's row runs along x: one row per layer.
    const MachineGuideEntry& combiner = guide()[1];
    // The three crystals share one z, so the frame is a single row, three wide. The computer's
    // layer is padded to that width.
    EXPECT_EQ(combiner.layers[0].rows, (Rows{{_, C, _}}));
    EXPECT_EQ(combiner.layers[1].rows, (Rows{{BLOCK_CRYSTAL1, BLOCK_CRYSTAL1, BLOCK_CRYSTAL1}}));
}

TEST(MachineGuide, BlocksAreCountedNamedAndEachHasASource) {
    for (const MachineGuideEntry& entry : guide()) {
        // The reference outlives this statement because the catalogue's container does; a
        // catalogue returned by value would leave it dangling.
        const MachineDefinition& machine =
            *std::find_if(machineCatalogue().begin(), machineCatalogue().end(),
                          [&](const MachineDefinition& m) { return m.name == entry.name; });
        int total = 0;
        for (const GuideBlock& block : entry.blocks) {
            total += block.count;
            EXPECT_FALSE(block.name.empty());
            // One source is enough: a block may be found in the world, made by a machine, or both.
            EXPECT_FALSE(block.foundIn.empty() && block.madeBy.empty())
                << entry.name << " needs " << block.name << " from nowhere";
        }
        // The extra one is the trigger, which the book counts and the recipe's cells leave out.
        // The destructor has 14 cells, and 1 computer, 8 atoms and 6 rockets make 15.
        EXPECT_EQ(total, static_cast<int>(machine.cells.size()) + 1) << entry.name;
        EXPECT_EQ(entry.blocks.front().id, entry.trigger);
    }
    const MachineGuideEntry& destructor = guide().back();
    ASSERT_EQ(destructor.blocks.size(), 3u);
    EXPECT_EQ(destructor.blocks[0].count, 1); // the computer
    EXPECT_EQ(destructor.blocks[1].name, "Critical Mass");
    EXPECT_EQ(destructor.blocks[1].count, 8);
    EXPECT_EQ(destructor.blocks[2].count, 6);
    EXPECT_EQ(destructor.blocks[2].madeBy, "Rocket Assembler");
    EXPECT_EQ(destructor.makes, "The victory: the black hole begins to pulse");

    const MachineGuideEntry& chipper = guide().front();
    EXPECT_EQ(chipper.makes, "Quercus, on top of the trigger");
    // The wording follows where the product lands: the chipper writes one cell above its trigger,
    // while Nano Fusion overwrites the trigger itself.
    EXPECT_EQ(guide()[3].makes, "Hexahedron, in place of the trigger");
    EXPECT_EQ(guide()[2].blocks.back().madeBy, "Barrel chipper"); // the Quercus under the lattice
}

// Where the book sends the player, generation really puts the block: columns of the named biome
// are filled until it turns up.
struct Source {
    BlockID id;
    // Passed to columnHeight and fillColumn to choose the terrain.
    int biome;
    // The biome's name as whereFound must print it, followed by a colon.
    const char* label;
};

TEST(MachineGuide, EachBlockIsGeneratedInTheBiomeTheBookNames) {
    // A block with two biomes has two rows, so each place is checked separately.
    const std::vector<Source> sources = {
        {BLOCK_BARRELS, BIOME_SEA, "Sea"},
        {BLOCK_VALVE, BIOME_LABORATORY, "Laboratory"},
        {BLOCK_WOOD1, BIOME_GRASSLAND, "Grassland"},
        {BLOCK_CRYSTAL1, BIOME_LUNAR_PLAIN, "Lunar plain"},
        {BLOCK_COMPUTER, BIOME_BASE, "Base"},
        {BLOCK_COMPUTER, BIOME_LUNAR_PLAIN, "Lunar plain"},
        {BLOCK_METAL, BIOME_METAL_LATTICE, "Metal lattice"},
        {BLOCK_ROCKET_ICON, BIOME_LUNAR_PLAIN, "Lunar plain"},
        {BLOCK_NANO1, BIOME_NANO_FIELD, "Nano field"},
        {BLOCK_NANO2, BIOME_NANO_FIELD, "Nano field"},
        {BLOCK_NANO3, BIOME_NANO_FIELD, "Nano field"},
        {BLOCK_NANO4, BIOME_NANO_FIELD, "Nano field"},
        {BLOCK_NANO5, BIOME_NANO_FIELD, "Nano field"},
        {BLOCK_STUXNET, BIOME_BASE, "Base"},
        {BLOCK_GIGA_HEAD, BIOME_DESERT, "Desert"},
        {BLOCK_ATOM, BIOME_METAL_LATTICE, "Metal lattice"},
        {BLOCK_ATOM, BIOME_SLOPE_CAVERN, "Slope cavern"},
    };
    // Declared before the chunk and so destroyed after it: the chunk saves on destruction and
    // needs the directory to be there still.
    ScratchDir scratch;
    Chunk chunk(glm::ivec2(0, 0)); // at the origin every kind of chunk-position rule holds
    for (const Source& s : sources) {
        EXPECT_NE(whereFound(s.id).find(std::string(s.label) + ":"), std::string::npos)
            << int(s.id) << " " << s.label;
        bool found = false;
        // The rarest, the desert's figure, stands on about one column in 3,200.
        for (int trial = 0; trial < 400 && !found; ++trial) {
            // Without this, a block left by an earlier trial or an earlier source would count as
            // found.
            std::fill(chunk.blocks.begin(), chunk.blocks.end(), BlockID(BLOCK_AIR));
            for (int x = 0; x < Chunk::SIZE_X; ++x) {
                bool structPlaced = false;
                for (int z = 0; z < Chunk::SIZE_Z; ++z) {
                    // The height is taken at a new stretch of x in each trial: trial 2, x 3 reads
                    // world x 35. The column is still written at local x, inside the same chunk.
                    const int h = columnHeight(s.biome, trial * Chunk::SIZE_X + x, z);
                    fillColumn(chunk, s.biome, x, z, h, structPlaced);
                }
            }
            found = std::find(chunk.blocks.begin(), chunk.blocks.end(), s.id) != chunk.blocks.end();
        }
        EXPECT_TRUE(found) << int(s.id) << " never turns up in " << s.label;
    }
}

} // namespace
