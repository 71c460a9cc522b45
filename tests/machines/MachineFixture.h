#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockCatalogue.h"
#include "ScratchDir.h"
#include "machines/MachineCatalogue.h"
#include "machines/SpatialRecipe.h"
#include "machines/Victory.h"
#include "world/BlockChange.h"
#include "world/Chunk.h"

// The victory text as the terminal shows it.
inline const std::string VICTORY =
    "\033[32mHeureka! Black hole destructor assembled. (Victory).\nAs "
    "you ponder around your mythical weapon, capable of destroying all "
    "sorts of celestial objects, you begin to ask: 'What's the meaning of "
    "life?' Well, the answer is: B E L I V E\n\033[0m\n";

// One placed block, in the chunk's local coordinates.
struct Placement {
    int x;
    int y;
    int z;
    BlockID id;
};

// An empty chunk in a scratch directory (its destructor saves there), a registry without GL and
// an empty recipe map, since the map is global to the test program.
class MachineTest : public testing::Test {
  protected:
    ScratchDir scratch;
    BlockCatalogue catalogue;
    Chunk chunk{glm::ivec2(0, 0)};

    MachineTest() {
        clear(chunk);
        g_spatialRecipes.clear();
        setBlockChangeHandler(trySpatialRecipes);
        setVictoryHandler(nullptr);
    }
    ~MachineTest() override {
        g_spatialRecipes.clear();
        setBlockChangeHandler(nullptr);
        setVictoryHandler(nullptr);
    }

    // Registers the seven machines and returns the listing they print.
    std::string loadCatalogue() {
        testing::internal::CaptureStdout();
        initSpatialRecipes(catalogue.registry);
        return testing::internal::GetCapturedStdout();
    }

    static void clear(Chunk& c) { std::fill(c.blocks.begin(), c.blocks.end(), BLOCK_AIR); }

    // Places each block through the characters' road and returns what it printed.
    std::string place(const std::vector<Placement>& placements, Chunk* target = nullptr) {
        Chunk& c = target != nullptr ? *target : chunk;
        testing::internal::CaptureStdout();
        for (const Placement& p : placements) {
            c.updateBlock(p.x, p.y, p.z, p.id);
        }
        return testing::internal::GetCapturedStdout();
    }

    // The recipe registered under trigger whose name (the text after " -> ") is machine.
    const SpatialRecipe& recipe(BlockID trigger, const std::string& machine) const {
        for (const SpatialRecipe& r : g_spatialRecipes.at(trigger)) {
            if (r.description.ends_with(" -> " + machine)) {
                return r;
            }
        }
        throw std::runtime_error("no recipe " + machine);
    }

    static std::string assembledLine(const SpatialRecipe& r) {
        return "\033[32mMachine assembled: " + r.description + "\033[0m\n";
    }

    int nonAirCount(const Chunk& c) const {
        return static_cast<int>(std::count_if(c.blocks.begin(), c.blocks.end(),
                                              [](BlockID b) { return b != BLOCK_AIR; }));
    }
};
