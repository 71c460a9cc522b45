/*
 * Builds machines block by block in a chunk and checks the printed line and the block produced.
 * Six machines are rows of data fed to two parameterised tests: one places the trigger last, the
 * other places each required cell last in turn. The Black Hole Destructor has its own tests,
 * because it also announces a victory and can reach into a neighbouring chunk. Each test loads the
 * catalogue before it places a block, and an empty string from place means that nothing was
 * assembled.
 */
#include <string>
#include <vector>

#include "MachineFixture.h"
#include "machines/BlackHoleDestructor.h"
#include "world/Notices.h"

namespace {

// A machine built around a trigger at (8, 40, 8), far from every border.
struct MachineCase {
    // Has to match the catalogue's spelling, since it is handed to recipe to form the expected
    // line; the test's name suffix is derived from it too.
    std::string machine;
    BlockID trigger;
    std::vector<BlockRequirement> cells; // placed in this order before the trigger
    BlockRequirement product;            // offset from the trigger and the block expected there
};

// GoogleTest finds this overload by argument type when it prints a parameter; without it a failing
// case would be shown as raw bytes.
void PrintTo(const MachineCase& c, std::ostream* os) {
    *os << c.machine;
}

constexpr int X = 8, Y = 40, Z = 8;

// Whether the product takes a cell of its own (Nano Fusion turns the trigger itself).
int productCell(const MachineCase& c) {
    // An addend for the block count. Nano Fusion leaves 4 cells + 1 trigger + 0 = 5 blocks, Barrel
    // chipper 1 + 1 + 1 = 3.
    return c.product.dx == 0 && c.product.dy == 0 && c.product.dz == 0 ? 0 : 1;
}

class MachineCatalogueTest : public MachineTest, public testing::WithParamInterface<MachineCase> {};

TEST_P(MachineCatalogueTest, BuiltCellByCellItAssemblesItsProduct) {
    const MachineCase& c = GetParam();
    loadCatalogue();
    std::vector<Placement> cells;
    for (const BlockRequirement& r : c.cells) {
        cells.push_back({X + r.dx, Y + r.dy, Z + r.dz, r.id});
    }
    EXPECT_EQ(place(cells), "");
    const std::string out = place({{X, Y, Z, c.trigger}});
    EXPECT_EQ(out, assembledLine(recipe(c.trigger, c.machine)));
    EXPECT_EQ(chunk.getBlock(X + c.product.dx, Y + c.product.dy, Z + c.product.dz), c.product.id);
    // The product is the only block the machine wrote.
    EXPECT_EQ(nonAirCount(chunk), static_cast<int>(c.cells.size()) + 1 + productCell(c));
}

// The same machine, message and product when any one of the other cells is placed last.
TEST_P(MachineCatalogueTest, AssemblesWhicheverRequiredBlockIsPlacedLast) {
    const MachineCase& c = GetParam();
    loadCatalogue();
    for (std::size_t last = 0; last < c.cells.size(); ++last) {
        // Without this the previous round's product would still stand and upset the count.
        clear(chunk);
        // The trigger goes down first, so the machine has to be found from a block that is not its
        // trigger. For Giga Head Builder with last = 1, the head and the wood at (7, 39, 8) stay
        // silent, then the wood at (9, 39, 8) completes it.
        std::vector<Placement> first = {{X, Y, Z, c.trigger}};
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            if (i != last) {
                first.push_back(
                    {X + c.cells[i].dx, Y + c.cells[i].dy, Z + c.cells[i].dz, c.cells[i].id});
            }
        }
        const BlockRequirement& r = c.cells[last];
        EXPECT_EQ(place(first), "") << "before cell " << last;
        EXPECT_EQ(place({{X + r.dx, Y + r.dy, Z + r.dz, r.id}}),
                  assembledLine(recipe(c.trigger, c.machine)))
            << "cell " << last << " placed last";
        EXPECT_EQ(chunk.getBlock(X + c.product.dx, Y + c.product.dy, Z + c.product.dz),
                  c.product.id);
        EXPECT_EQ(nonAirCount(chunk), static_cast<int>(c.cells.size()) + 1 + productCell(c));
    }
}

// The layouts are spelled out here and not read from machineCatalogue(), so a changed recipe fails
// a test instead of changing the expectation with it. Rocket Assembler produces its own trigger
// block, but that new rocket has a rocket below it, not metal, so it does not start a second
// assembly.
INSTANTIATE_TEST_SUITE_P(
    SixMachines, MachineCatalogueTest,
    testing::Values(
        MachineCase{
            "Barrel chipper", BLOCK_VALVE, {{0, -1, 0, BLOCK_BARRELS}}, {0, 1, 0, BLOCK_WOOD1}},
        MachineCase{
            "Crystal Combiner",
            BLOCK_COMPUTER,
            {{-1, -1, 0, BLOCK_CRYSTAL1}, {0, -1, 0, BLOCK_CRYSTAL1}, {1, -1, 0, BLOCK_CRYSTAL1}},
            {0, 1, 0, BLOCK_CRYSTAL_BALL}},
        MachineCase{"Rocket Assembler",
                    BLOCK_ROCKET_ICON,
                    {{0, -2, 0, BLOCK_WOOD1}, {0, -1, 0, BLOCK_METAL}},
                    {0, 1, 0, BLOCK_ROCKET_ICON}},
        MachineCase{"Nano Fusion",
                    BLOCK_NANO5,
                    {{1, 0, 0, BLOCK_NANO1},
                     {-1, 0, 0, BLOCK_NANO2},
                     {0, 0, 1, BLOCK_NANO3},
                     {0, 0, -1, BLOCK_NANO4}},
                    {0, 0, 0, BLOCK_ORNAMENTAL_BRICK1}},
        MachineCase{"Stuxnet Virus Generator",
                    BLOCK_STUXNET,
                    {{0, -1, 0, BLOCK_COMPUTER}},
                    {0, 1, 0, BLOCK_ION_UPGRADE}},
        MachineCase{"Giga Head Builder",
                    BLOCK_GIGA_HEAD,
                    {{-1, -1, 0, BLOCK_WOOD1}, {1, -1, 0, BLOCK_WOOD1}},
                    {0, 1, 0, BLOCK_BOX}}),
    [](const testing::TestParamInfo<MachineCase>& info) {
        std::string name;
        for (char ch : info.param.machine) {
            // GoogleTest wants unique suffixes without spaces, so Nano Fusion becomes NanoFusion;
            // two machines differing only in punctuation would clash. The cast is needed because
            // isalnum is undefined for negative char values.
            if (std::isalnum(static_cast<unsigned char>(ch))) {
                name += ch;
            }
        }
        return name;
    });

// The destructor's fourteen cells around a trigger at (x, y, z), placed bottom layer first.
std::vector<Placement> destructorCells(int x, int y, int z) {
    // Five cells lie below the trigger's layer, eight around it and one above. The rocket on top
    // must stay last in the list: a test below relies on cells.back() being that one.
    return {
        {x, y - 1, z, BLOCK_ROCKET_ICON},
        {x + 1, y - 1, z, BLOCK_ATOM},
        {x - 1, y - 1, z, BLOCK_ATOM},
        {x, y - 1, z + 1, BLOCK_ATOM},
        {x, y - 1, z - 1, BLOCK_ATOM},
        {x + 1, y, z, BLOCK_ATOM},
        {x - 1, y, z, BLOCK_ATOM},
        {x, y, z + 1, BLOCK_ATOM},
        {x, y, z - 1, BLOCK_ATOM},
        {x + 1, y, z + 1, BLOCK_ROCKET_ICON},
        {x - 1, y, z + 1, BLOCK_ROCKET_ICON},
        {x + 1, y, z - 1, BLOCK_ROCKET_ICON},
        {x - 1, y, z - 1, BLOCK_ROCKET_ICON},
        {x, y + 1, z, BLOCK_ROCKET_ICON},
    };
}

using BlackHoleDestructorTest = MachineTest;

// Outlives a single test because hear is a plain function with no captures, so a test that reads
// it has to clear it first.
std::vector<std::pair<NoticeKind, std::string>> heard;

void hear(NoticeKind kind, const std::string& text) {
    heard.emplace_back(kind, text);
}

TEST_F(BlackHoleDestructorTest, TheScreenHearsEachMachineByNameAndTheVictoryHeadline) {
    loadCatalogue();
    heard.clear();
    setNoticeHandler(hear);
    place({{X, Y - 1, Z, BLOCK_BARRELS}, {X, Y, Z, BLOCK_VALVE}});
    // Centred on x = 12, these cells span x = 11 to 13: clear of the chipper at x = 8 and still
    // inside the chunk.
    place(destructorCells(X + 4, Y, Z));
    place({{X + 4, Y, Z, BLOCK_COMPUTER}});
    setNoticeHandler(nullptr);
    // Order counts: the machine's own notice comes before the victory headline.
    const std::vector<std::pair<NoticeKind, std::string>> expected = {
        {NoticeKind::Machine, "Machine assembled: Barrel chipper"},
        {NoticeKind::Machine, "Machine assembled: Black Hole Destructor"},
        {NoticeKind::Machine, VICTORY_HEADLINE},
    };
    EXPECT_EQ(heard, expected);
}

TEST_F(BlackHoleDestructorTest, AssemblesThenAnnouncesVictoryAndTheCombinerStaysQuiet) {
    loadCatalogue();
    int victories = 0;
    setVictoryHandler([&] { ++victories; });

    EXPECT_EQ(place(destructorCells(X, Y, Z)), "");
    const std::string out = place({{X, Y, Z, BLOCK_COMPUTER}});
    // The Crystal Combiner is triggered by a computer as well, but the three cells it reads below
    // hold atom, rocket, atom here instead of crystals. Comparing the whole output shows that it
    // printed nothing.
    EXPECT_EQ(out, assembledLine(recipe(BLOCK_COMPUTER, "Black Hole Destructor")) + VICTORY);
    // The product stands two above the trigger because the cell directly above is a required
    // rocket, which must remain.
    EXPECT_EQ(chunk.getBlock(X, Y + 2, Z), BLOCK_WTF);
    EXPECT_EQ(chunk.getBlock(X, Y + 1, Z), BLOCK_ROCKET_ICON);
    EXPECT_EQ(victories, 1);

    // The quest can be won again.
    place({{X, Y, Z, BLOCK_COMPUTER}});
    // No cell was cleared in between; placing the computer again over the standing arrangement is
    // enough.
    EXPECT_EQ(victories, 2);
}

TEST_F(BlackHoleDestructorTest, VictoryWithoutAnInstalledHandlerStillWritesTheMark) {
    loadCatalogue();
    place(destructorCells(X, Y, Z));
    const std::string out = place({{X, Y, Z, BLOCK_COMPUTER}});
    // This test installs no victory handler, so neither the printed text nor the block may depend
    // on one.
    EXPECT_TRUE(out.ends_with(VICTORY));
    EXPECT_EQ(chunk.getBlock(X, Y + 2, Z), BLOCK_WTF);
}

TEST_F(BlackHoleDestructorTest, CompletesWithAnyCellPlacedLastTheTopRocketIncluded) {
    loadCatalogue();
    int victories = 0;
    setVictoryHandler([&] { ++victories; });
    const std::string expected =
        assembledLine(recipe(BLOCK_COMPUTER, "Black Hole Destructor")) + VICTORY;
    const std::vector<Placement> cells = destructorCells(X, Y, Z);
    for (std::size_t last = 0; last < cells.size(); ++last) {
        clear(chunk);
        std::vector<Placement> first = {{X, Y, Z, BLOCK_COMPUTER}};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i != last) {
                first.push_back(cells[i]);
            }
        }
        EXPECT_EQ(place(first), "");
        EXPECT_EQ(place({cells[last]}), expected) << "cell " << last << " placed last";
        EXPECT_EQ(chunk.getBlock(X, Y + 2, Z), BLOCK_WTF);
        // The chunk is cleared each round but the counter runs on: 1 after the first round, 14
        // after the last. A victory from an incomplete build would push it ahead.
        EXPECT_EQ(victories, static_cast<int>(last) + 1);
    }
    // The last of the list is the rocket on top, the one a player reaches most easily.
    EXPECT_EQ(cells.back().y, Y + 1);
}

TEST_F(BlackHoleDestructorTest, CompletesOnTheBorderColumnWithCellsInTheNextChunk) {
    loadCatalogue();
    int victories = 0;
    setVictoryHandler([&] { ++victories; });
    Chunk west(glm::ivec2(-1, 0));
    clear(west);
    // Links are needed both ways: the last block is placed in west, while the trigger and the
    // product belong to this chunk.
    chunk.setNeighborNegX(&west);
    west.setNeighborPosX(&chunk);

    // The cells at x = -1 go to the west chunk's last column; the west chunk's rocket last.
    std::vector<Placement> here;
    std::vector<Placement> there;
    // With the trigger at x = 0, four of the fourteen cells fall at x = -1 and become x = 15 in
    // west; ten stay here. List order is kept, so the final block is the rocket at (15, 40, 7) of
    // west.
    for (const Placement& p : destructorCells(0, Y, Z)) {
        (p.x < 0 ? there : here).push_back(p.x < 0 ? Placement{p.x + 16, p.y, p.z, p.id} : p);
    }
    place(here);
    place({{0, Y, Z, BLOCK_COMPUTER}});
    EXPECT_EQ(victories, 0);
    place(there, &west);
    // The product is written to the trigger's chunk, not to the one where the last block was
    // placed.
    EXPECT_EQ(chunk.getBlock(0, Y + 2, Z), BLOCK_WTF);
    EXPECT_EQ(victories, 1);
}

} // namespace
