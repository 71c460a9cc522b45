/*
 * Checks how machine recipes are registered, described and listed. The fixture empties the global
 * recipe map before each test; loadCatalogue() then fills it and captures the printed listing, and
 * recipe() finds entries by trigger and machine name. Tests that use recipe() must therefore load
 * the catalogue first.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "MachineFixture.h"

namespace {

// Printed above and below each recipe: white on red, then a reset.
const std::string RULE = "\033[41m\033[37m=======================\033[0m\n";

using RecipeRegistryTest = MachineTest;

// A description is the trigger's name, then a joiner, an offset and a name for each requirement,
// then the arrow and the machine.
TEST_F(RecipeRegistryTest, OneRequirementDescriptionHasNoJoinerAfterIt) {
    loadCatalogue();
    EXPECT_EQ(recipe(BLOCK_VALVE, "Barrel chipper").description,
              "Acid Block + \n#[0|-1|0]Holdings -> Barrel chipper");
}

// The joiner comes before each requirement, so the last one runs straight into the arrow. Negative
// offsets keep their minus, positive ones get no plus.
TEST_F(RecipeRegistryTest, ManyRequirementDescriptionsJoinEachLineAndKeepSigns) {
    loadCatalogue();
    EXPECT_EQ(recipe(BLOCK_NANO5, "Nano Fusion").description,
              "DevOps Foundation + \n#[1|0|0]Foundation + \n#[-1|0|0]Hyperautomaton Foundation + "
              "\n#[0|0|1]Deep Learning Foundation + \n#[0|0|-1]Zero Trust Foundation -> Nano "
              "Fusion");
    EXPECT_EQ(recipe(BLOCK_COMPUTER, "Crystal Combiner").description,
              "E-Rektor + \n#[-1|-1|0]Dzsamcséfbigybávdöp + \n#[0|-1|0]Dzsamcséfbigybávdöp + "
              "\n#[1|-1|0]Dzsamcséfbigybávdöp -> Crystal Combiner");
}

TEST_F(RecipeRegistryTest, CatalogueRegistersSevenMachinesUnderTheirTriggers) {
    loadCatalogue();
    // Copied in the map's own order, so the comparison also pins the order in which triggers are
    // walked.
    std::vector<std::pair<BlockID, std::size_t>> entries;
    for (const auto& [trigger, recipes] : g_spatialRecipes) {
        entries.emplace_back(trigger, recipes.size());
    }
    const std::vector<std::pair<BlockID, std::size_t>> expected = {
        {BLOCK_NANO5, 1},     {BLOCK_VALVE, 1},       {BLOCK_COMPUTER, 2},
        {BLOCK_GIGA_HEAD, 1}, {BLOCK_ROCKET_ICON, 1}, {BLOCK_STUXNET, 1}};
    EXPECT_EQ(entries, expected);
    // The combiner must be tried before the destructor.
    EXPECT_TRUE(g_spatialRecipes[BLOCK_COMPUTER][0].description.ends_with(" -> Crystal Combiner"));
    EXPECT_TRUE(
        g_spatialRecipes[BLOCK_COMPUTER][1].description.ends_with(" -> Black Hole Destructor"));
    // Eight atoms and six rockets; the trigger is not a requirement.
    EXPECT_EQ(g_spatialRecipes[BLOCK_COMPUTER][1].requirements.size(), 14u);
}

TEST_F(RecipeRegistryTest, ListingIsGroupedByTriggerIdWithRulesAndBlankLines) {
    const std::string listing = loadCatalogue();
    std::string expected;
    for (auto [trigger, machine] :
         std::vector<std::pair<BlockID, std::string>>{{BLOCK_NANO5, "Nano Fusion"},
                                                      {BLOCK_VALVE, "Barrel chipper"},
                                                      {BLOCK_COMPUTER, "Crystal Combiner"},
                                                      {BLOCK_COMPUTER, "Black Hole Destructor"},
                                                      {BLOCK_GIGA_HEAD, "Giga Head Builder"},
                                                      {BLOCK_ROCKET_ICON, "Rocket Assembler"},
                                                      {BLOCK_STUXNET, "Stuxnet Virus Generator"}}) {
        // Each recipe brings a blank line before and after it, so two blank lines separate
        // neighbours.
        expected += "\n" + RULE +
                    "\033[32mMachine recipe: " + recipe(trigger, machine).description +
                    "\033[0m\n" + RULE + "\n";
    }
    EXPECT_EQ(listing, expected);
}

// The first call has an unknown required block, the second an unregistered trigger.
TEST_F(RecipeRegistryTest, UnregisteredIdThrowsAndLeavesTheRegistryUntouched) {
    const auto nothing = [](Chunk*, int, int, int) {};
    EXPECT_THROW(registerSpatialRecipe(catalogue.registry, BLOCK_VALVE, {{0, 1, 0, BlockID(200)}},
                                       "Broken", nothing),
                 std::out_of_range);
    EXPECT_THROW(registerSpatialRecipe(catalogue.registry, BLOCK_AIR, {{0, 1, 0, BLOCK_STONE}},
                                       "Broken", nothing),
                 std::out_of_range);
    // This also rules out an empty recipe list left behind under the valve.
    EXPECT_TRUE(g_spatialRecipes.empty());
}

} // namespace
