/*
 * Runs Entity::update() in a small world with scripted dice, so that otherwise random behaviour
 * can be checked exactly. spawn() replaces the creature's die with one that takes prepared results
 * from ScriptedDice and records the number of sides asked for. Time gathers over several updates,
 * and at one second the creature rolls six dice: four of 2 for the directions, then one of 10 for
 * the jump and one of 10 for the block action. A direction is chosen on 1, the last two on 0.
 */
#include <gtest/gtest.h>

#include <deque>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BlockWorld.h"
#include "characters/Entity.h"
#include "characters/Player.h"
#include "render/Mesh.h"

namespace {

constexpr char TEXTURE[] = "./src/imports/textures/teve.png";

// Hands out prepared results and remembers what each roll asked for.
struct ScriptedDice {
    std::deque<int> results;
    std::vector<int> asked;

    // Once the script runs out, each roll gives 0. For the directions that means standing still,
    // but for the two dice of 10 it means jump and act, so a test needs a full set of six results
    // for each roll it reaches.
    int roll(int n) {
        asked.push_back(n);
        const int result = results.empty() ? 0 : results.front();
        if (!results.empty()) {
            results.pop_front();
        }
        return result;
    }

    std::string askedText() const {
        std::ostringstream text;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            text << (i == 0 ? "" : " ") << asked[i];
        }
        return text.str();
    }
};

class EntityTest : public testing::Test {
  protected:
    BlockWorld blocks;
    ScriptedDice dice;

    void SetUp() override { blocks.scratch.linkImports(); }

    // The game's creature, but with scripted dice.
    std::unique_ptr<Entity> spawn(glm::vec3 at, BlockID held = BLOCK_MILITARY_BLOCK,
                                  bool canPlace = true) {
        auto creature = std::make_unique<Entity>(800, 600, at, TEXTURE, 6.5f, 5.0f, held, 6.0f,
                                                 1.0f, 10, 10, canPlace);
        // Installed after construction, so it serves only rolls made from then on. The lambda
        // holds a pointer to the fixture, so a creature must not be updated after the fixture is
        // gone.
        creature->rollDie = [this](int n) { return dice.roll(n); };
        return creature;
    }

    // One layer across chunk (0, 0). Blocks at y = 63 have their upper face at y = 64, the height
    // at which the creatures start.
    void addFloor() {
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                blocks.set(x, 63, z, BLOCK_STONE);
            }
        }
    }

    // A single column at x = 8, six blocks high, straight ahead of a creature standing at x = 8.5.
    void addWall(int z) {
        for (int y = 64; y < 70; ++y) {
            blocks.set(8, y, z, BLOCK_STONE);
        }
    }
};

TEST_F(EntityTest, EachCreatureAnnouncesItselfOnceAndStandsOnItsBody) {
    // Has to exist before the first spawn, because the message is written during construction.
    StreamCapture out(std::cout);
    auto first = spawn(glm::vec3(1, 70, 2));
    auto second = spawn(glm::vec3(3, 70, 4));
    EXPECT_EQ(out.text(), "Vivuzozove spawned!\nVivuzozove spawned!\n");
    ASSERT_NE(first->selfMesh, nullptr);
    // Column 3 of a glm matrix is its translation, so this is where the body is drawn.
    EXPECT_EQ(first->selfMesh->modelMatrix[3], glm::vec4(1, 70, 2, 1));
    EXPECT_EQ(first->Orientation, glm::vec3(0, 0, -1));
    EXPECT_FALSE(first->canFly);
}

TEST_F(EntityTest, OnlyFallsUntilItsFirstRollThenRollsInOrder) {
    auto creature = spawn(glm::vec3(8.5f, 30, 8.5f));
    dice.results = {1, 0, 0, 0, 1, 1}; // forward only, no jump, no block action
    // Three frames of 0.3 make 0.9 seconds, just short of the first roll; the 0.2 second frame
    // that follows brings the total to 1.1.
    for (int frame = 0; frame < 3; ++frame) {
        const float before = creature->position.y;
        creature->update(0.3f, blocks.world);
        EXPECT_LT(creature->position.y, before);
    }
    EXPECT_TRUE(dice.asked.empty());
    EXPECT_EQ(creature->position.x, 8.5f);
    EXPECT_EQ(creature->position.z, 8.5f);

    creature->update(0.2f, blocks.world);
    EXPECT_EQ(dice.askedText(), "2 2 2 2 10 10");
    EXPECT_EQ(creature->entityInnerTimer, 0.0f);
    EXPECT_TRUE(creature->moveForward);
    EXPECT_FALSE(creature->moveBackward || creature->moveLeft || creature->moveRight ||
                 creature->jumpPressed || creature->breakPressed);
    // Forward is minus z here: 6 units per second for 0.2 seconds moves the creature from 8.5 to
    // 7.3.
    EXPECT_FLOAT_EQ(creature->position.z, 8.5f - 6.0f * 0.2f);
    EXPECT_EQ(creature->selfMesh->modelMatrix[3], glm::vec4(creature->position, 1.0f));
}

TEST_F(EntityTest, ForwardAndBackwardCancelButARolledJumpStillHops) {
    addFloor();
    auto creature = spawn(glm::vec3(8.5f, 64, 8.5f));
    dice.results = {1, 1, 0, 0, 0, 1};
    // The first half second settles the creature on the floor; the second completes the interval
    // and triggers the roll, so the jump starts from the ground.
    creature->update(0.5f, blocks.world);
    ASSERT_TRUE(creature->onGround);
    creature->update(0.5f, blocks.world);
    EXPECT_TRUE(creature->moveForward && creature->moveBackward && creature->jumpPressed);
    EXPECT_EQ(creature->position.x, 8.5f);
    EXPECT_EQ(creature->position.z, 8.5f);
    // The jump sets 6.5 and half a second of gravity takes off 4.9, leaving 1.6, so the creature
    // is still rising.
    EXPECT_FLOAT_EQ(creature->velocity.y, 6.5f - 9.8f * 0.5f);
    EXPECT_GT(creature->position.y, 64.0f);
}

TEST_F(EntityTest, BlockActionAtTheRollAgainstWhatLiesAheadInMinusZ) {
    // Feet at z = 9: a wall in cell z = 5 has its near face 3 units from the eye.
    const struct {
        const char* name;
        BlockID held;
        int wallZ;
        // The cell expected to differ from the initial layout. Placing fills z = 6, in front of
        // the wall, while breaking empties the wall's own cell z = 5. A value of -1 matches no
        // cell, so nothing may change.
        int changedZ;
        BlockID changedTo;
    } cases[] = {
        {"places military", BLOCK_MILITARY_BLOCK, 5, 6, BLOCK_MILITARY_BLOCK},
        {"whatever it holds", BLOCK_VALVE, 5, 6, BLOCK_MILITARY_BLOCK},
        {"empty hand breaks", BLOCK_AIR, 5, 5, BLOCK_AIR},
        {"out of reach", BLOCK_MILITARY_BLOCK, 2, -1, BLOCK_AIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so blocks left by the previous case have to go before the
        // next layout is built.
        blocks.clear();
        addFloor();
        addWall(c.wallZ);
        auto creature = spawn(glm::vec3(8.5f, 64, 9.0f), c.held);
        dice.results = {0, 0, 0, 0, 1, 0}; // stand still, no jump, act
        // Short frames: a long fall would carry the box past a one-block floor.
        for (int frame = 0; frame < 4; ++frame) {
            creature->update(0.25f, blocks.world);
        }
        // Four frames of 0.25 add up to exactly one second, which must give one roll of six dice.
        EXPECT_EQ(dice.asked.size(), 6u);
        dice.asked.clear();
        EXPECT_FALSE(creature->breakPressed);
        EXPECT_EQ(creature->selectedBlock, c.held);
        // Scans the whole line at y = 65, so a block placed or removed at a wrong distance fails
        // as well.
        for (int z = 0; z < 16; ++z) {
            const BlockID expected = z == c.changedZ ? c.changedTo
                                     : z == c.wallZ  ? BlockID(BLOCK_STONE)
                                                     : BlockID(BLOCK_AIR);
            EXPECT_EQ(blocks.get(8, 65, z), expected) << "z " << z;
        }
    }
}

TEST_F(EntityTest, WithPlacingOffTheRollIsDrawnButNothingChanges) {
    addFloor();
    addWall(6);
    auto creature = spawn(glm::vec3(8.5f, 64, 9.0f), BLOCK_MILITARY_BLOCK, false);
    dice.results = {0, 0, 0, 0, 1, 0};
    for (int roll = 0; roll < 3; ++roll) {
        // Each roll uses up all six results, so they are filled in again for every round;
        // otherwise the later rounds would draw zeros and the creature would jump.
        dice.results = {0, 0, 0, 0, 1, 0};
        for (int frame = 0; frame < 4; ++frame) {
            creature->update(0.25f, blocks.world);
        }
    }
    // Three rolls of six dice. The last entry shows that the block action die is still drawn when
    // placing is off, so the sequence of rolls does not depend on that setting.
    EXPECT_EQ(dice.asked.size(), 18u);
    EXPECT_EQ(dice.asked.back(), 10);
    EXPECT_FALSE(creature->breakPressed);
    EXPECT_EQ(blocks.get(8, 65, 7), BLOCK_AIR);
    EXPECT_EQ(blocks.get(8, 65, 6), BLOCK_STONE);
}

TEST_F(EntityTest, NeverPlacesIntoAPlayerOrAnotherCreature) {
    // The creature faces a wall in cell z = 5; the cell in front of it, (8, 65, 6), is taken.
    for (const bool byPlayer : {true, false}) {
        SCOPED_TRACE(byPlayer ? "a player" : "another creature");
        blocks.clear();
        addFloor();
        addWall(5);
        // Declared outside the branches so that the occupant stays alive through the updates. It
        // is not passed to update(), and it is never updated itself, so it stays exactly where it
        // was put.
        std::unique_ptr<Player> player;
        std::unique_ptr<Entity> other;
        if (byPlayer) {
            player = std::make_unique<Player>(800, 600, glm::vec3(0));
            player->position = glm::vec3(8.5f, 64, 6.5f);
        } else {
            other = spawn(glm::vec3(8.5f, 64, 6.5f));
        }
        auto creature = spawn(glm::vec3(8.5f, 64, 9.0f));
        dice.results = {0, 0, 0, 0, 1, 0};
        for (int frame = 0; frame < 4; ++frame) {
            creature->update(0.25f, blocks.world);
        }
        // The occupant's feet are at y = 64 in this column, so the cell at its feet is checked
        // along with the one the creature aims at.
        EXPECT_EQ(blocks.get(8, 65, 6), BLOCK_AIR);
        EXPECT_EQ(blocks.get(8, 64, 6), BLOCK_AIR);
    }
}

} // namespace
