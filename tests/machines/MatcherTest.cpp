#include <string>
#include <vector>

#include "MachineFixture.h"

namespace {

using MatcherTest = MachineTest;

TEST_F(MatcherTest, RemovingBlocksAssemblesNothing) {
    loadCatalogue();
    chunk.setBlock(4, 10, 4, BLOCK_BARRELS);
    chunk.setBlock(4, 11, 4, BLOCK_VALVE);
    // Breaking next to, above and inside a finished arrangement.
    EXPECT_EQ(place({{5, 11, 4, BLOCK_AIR}, {4, 12, 4, BLOCK_AIR}, {4, 10, 4, BLOCK_AIR}}), "");
    EXPECT_EQ(nonAirCount(chunk), 1);
}

TEST_F(MatcherTest, AWrongOrMisplacedBlockAssemblesNothing) {
    loadCatalogue();
    chunk.setBlock(3, 20, 3, BLOCK_VALVE);
    // Another block under the valve, barrels beside it and above it, a valve elsewhere.
    EXPECT_EQ(place({{3, 19, 3, BLOCK_STONE},
                     {4, 19, 3, BLOCK_BARRELS},
                     {4, 20, 3, BLOCK_BARRELS},
                     {3, 21, 3, BLOCK_BARRELS},
                     {9, 20, 9, BLOCK_VALVE}}),
              "");
    EXPECT_EQ(chunk.getBlock(3, 21, 3), BLOCK_BARRELS);

    // Breaking the wrong block and placing the right one assembles, at the valve.
    EXPECT_EQ(place({{3, 19, 3, BLOCK_AIR}}), "");
    EXPECT_EQ(place({{3, 19, 3, BLOCK_BARRELS}}),
              assembledLine(recipe(BLOCK_VALVE, "Barrel chipper")));
    EXPECT_EQ(chunk.getBlock(3, 21, 3), BLOCK_WOOD1);
}

TEST_F(MatcherTest, ProductOverwritesWhateverIsAboveTheTrigger) {
    loadCatalogue();
    chunk.setBlock(6, 31, 6, BLOCK_GLASS);
    place({{6, 29, 6, BLOCK_BARRELS}, {6, 30, 6, BLOCK_VALVE}});
    EXPECT_EQ(chunk.getBlock(6, 31, 6), BLOCK_WOOD1);
}

TEST_F(MatcherTest, ArrangementsAreNotRotated) {
    loadCatalogue();
    // Nano fusion with the +x and -x blocks swapped.
    EXPECT_EQ(place({{8, 5, 8, BLOCK_NANO2},
                     {6, 5, 8, BLOCK_NANO1},
                     {7, 5, 9, BLOCK_NANO3},
                     {7, 5, 7, BLOCK_NANO4},
                     {7, 5, 8, BLOCK_NANO5}}),
              "");
    EXPECT_EQ(chunk.getBlock(7, 5, 8), BLOCK_NANO5);
}

TEST_F(MatcherTest, CrystalRowWorksAlongXButNotAlongZ) {
    loadCatalogue();
    place({{4, 9, 4, BLOCK_CRYSTAL1},
           {5, 9, 4, BLOCK_CRYSTAL1},
           {6, 9, 4, BLOCK_CRYSTAL1},
           {5, 10, 4, BLOCK_COMPUTER}});
    EXPECT_EQ(chunk.getBlock(5, 11, 4), BLOCK_CRYSTAL_BALL);

    EXPECT_EQ(place({{10, 9, 9, BLOCK_CRYSTAL1},
                     {10, 9, 10, BLOCK_CRYSTAL1},
                     {10, 9, 11, BLOCK_CRYSTAL1},
                     {10, 10, 10, BLOCK_COMPUTER}}),
              "");
    EXPECT_EQ(chunk.getBlock(10, 11, 10), BLOCK_AIR);
}

TEST_F(MatcherTest, RecipesOfOneTriggerFireInOrderOnTheBlocksTheEarlierLeft) {
    std::vector<std::string> fired;
    registerSpatialRecipe(catalogue.registry, BLOCK_COMPUTER, {{0, -1, 0, BLOCK_STONE}}, "First",
                          [&fired](Chunk* c, int x, int y, int z) {
                              fired.push_back("First");
                              c->setBlock(x, y + 1, z, BLOCK_DIRT);
                          });
    // Matches only once the first recipe has written its block.
    registerSpatialRecipe(catalogue.registry, BLOCK_COMPUTER, {{0, 1, 0, BLOCK_DIRT}}, "Second",
                          [&fired](Chunk*, int, int, int) { fired.push_back("Second"); });

    const std::string out = place({{2, 40, 2, BLOCK_STONE}, {2, 41, 2, BLOCK_COMPUTER}});
    EXPECT_EQ(fired, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(out, assembledLine(g_spatialRecipes[BLOCK_COMPUTER][0]) +
                       assembledLine(g_spatialRecipes[BLOCK_COMPUTER][1]));
}

TEST_F(MatcherTest, TriggerAtTheTopIsReportedButWritesNothingAbove) {
    loadCatalogue();
    const std::string out = place({{0, 126, 0, BLOCK_BARRELS}, {0, 127, 0, BLOCK_VALVE}});
    EXPECT_EQ(out, assembledLine(recipe(BLOCK_VALVE, "Barrel chipper")));
    // Nothing wrapped into another cell either.
    EXPECT_EQ(nonAirCount(chunk), 2);
    EXPECT_EQ(chunk.getBlock(0, 127, 0), BLOCK_VALVE);
}

TEST_F(MatcherTest, TriggerAtTheBottomNeverMatchesCellsBelowIt) {
    loadCatalogue();
    EXPECT_EQ(place({{5, 0, 5, BLOCK_VALVE}}), "");
    EXPECT_EQ(nonAirCount(chunk), 1);
}

TEST_F(MatcherTest, NoTriggerIsLookedForAboveOrBelowTheWorld) {
    loadCatalogue();
    // Each block's trigger would lie outside 0 ... 127; the cells at the other end of the column
    // hold what it would need, so a read that wrapped around would assemble.
    chunk.setBlock(5, 0, 5, BLOCK_VALVE);
    chunk.setBlock(6, 127, 6, BLOCK_METAL);
    chunk.setBlock(6, 0, 6, BLOCK_ROCKET_ICON);
    EXPECT_EQ(
        place({{5, 127, 5, BLOCK_BARRELS}, {6, 126, 6, BLOCK_WOOD1}, {7, 0, 7, BLOCK_COMPUTER}}),
        "");
    EXPECT_EQ(nonAirCount(chunk), 6);
}

} // namespace
