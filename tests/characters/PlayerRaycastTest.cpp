#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "BlockWorld.h"
#include "characters/Bodies.h"
#include "characters/Player.h"
#include "BlockCatalogue.h"
#include "world/Chunk.h"
#include "world/Notices.h"

namespace {

const std::string RECLAIMED_MASONRY = "\n\033[41m\033[37mReclaimed: Masonry\033[0m\n\n";
const std::string MANIFESTED = "\n\033[41m\033[37mManifested fresh air!\033[0m\n\n";

std::vector<std::string> notices;

void note(NoticeKind kind, const std::string& text) {
    EXPECT_EQ(kind, NoticeKind::Block);
    notices.push_back(text);
}

// The eye is at (x + 0.5, 65.6, z + 0.5) for feet on layer 64 of the cell (x, z).
class PlayerRaycast : public testing::Test {
  protected:
    BlockCatalogue catalogue; // names reclaimed blocks; outlives the world, as in the game
    BlockWorld blocks;
    Player player{800, 600, glm::vec3(0)};

    void SetUp() override {
        blocks.world.registry = &catalogue.registry;
        standAt(8, 8);
    }
    void standAt(float x, float z) { player.position = glm::vec3(x + 0.5f, 64, z + 0.5f); }

    std::string act() {
        StreamCapture out(std::cout);
        lastResult = player.raycastBreakBlock(blocks.world, Player::MAX_RANGE);
        return out.text();
    }
    bool lastResult = false;
};

// The outline shows the cell the action would take, and nothing where the action meets nothing.
TEST_F(PlayerRaycast, TheAimedBlockIsTheOneTheActionTakes) {
    const struct {
        float faceDistance;
        bool reached;
    } cases[] = {{4.9f, true}, {5.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faceDistance);
        BlockWorld world;
        world.set(8, 65, 2, BLOCK_STONE); // near face at z = 3
        world.set(8, 65, 1, BLOCK_STONE); // behind it: never the aimed one
        player.position = glm::vec3(8.5f, 64, 3.0f + c.faceDistance);
        player.Orientation = glm::vec3(0, 0, -1);
        const std::optional<glm::ivec3> aimed = player.aimedBlock(world.world, Player::MAX_RANGE);
        EXPECT_EQ(aimed.has_value(), c.reached);
        if (aimed) {
            EXPECT_EQ(*aimed, glm::ivec3(8, 65, 2));
        }
        // Looking does not act.
        EXPECT_EQ(world.get(8, 65, 2), BLOCK_STONE);
        EXPECT_EQ(player.raycastBreakBlock(world.world, Player::MAX_RANGE), c.reached);
        EXPECT_EQ(world.get(8, 65, 2) == BLOCK_AIR, c.reached);
    }
    // Across a chunk border and at negative coordinates: world block coordinates.
    BlockWorld world;
    world.set(-1, 65, -17, BLOCK_STONE);
    player.position = glm::vec3(-0.5f, 64, -14.5f);
    player.Orientation = glm::vec3(0, 0, -1);
    EXPECT_EQ(player.aimedBlock(world.world, Player::MAX_RANGE), glm::ivec3(-1, 65, -17));
}

TEST_F(PlayerRaycast, ReachEndsJustShortOfFiveUnits) {
    const struct {
        float faceDistance;
        bool reached;
    } cases[] = {{4.9f, true}, {5.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faceDistance);
        BlockWorld world;
        world.set(8, 65, 2, BLOCK_STONE); // near face at z = 3
        player.position = glm::vec3(8.5f, 64, 3.0f + c.faceDistance);
        EXPECT_EQ(player.raycastBreakBlock(world.world, Player::MAX_RANGE), c.reached);
        EXPECT_EQ(world.get(8, 65, 2) == BLOCK_AIR, c.reached);
    }
}

TEST_F(PlayerRaycast, SurvivalPicksUpAndPutsDownOneBlock) {
    notices.clear();
    setNoticeHandler(note); // the screen shows the same two messages
    player.canFly = false;
    blocks.set(8, 65, 5, BLOCK_STONE);
    blocks.set(8, 65, 4, BLOCK_METAL);

    EXPECT_EQ(act(), RECLAIMED_MASONRY);
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(player.selectedBlock, BLOCK_STONE);
    EXPECT_EQ(blocks.get(8, 65, 5), BLOCK_AIR);

    // The ray now meets the metal behind; the stone goes into the cell in front of it.
    EXPECT_EQ(act(), MANIFESTED);
    EXPECT_EQ(player.selectedBlock, BLOCK_AIR);
    EXPECT_EQ(blocks.get(8, 65, 5), BLOCK_STONE);
    EXPECT_EQ(blocks.get(8, 65, 4), BLOCK_METAL);
    setNoticeHandler(nullptr);
    // The screen names the block put down.
    EXPECT_EQ(notices, (std::vector<std::string>{"Reclaimed: Masonry", "Placed: Masonry"}));
}

TEST_F(PlayerRaycast, NothingInReachChangesNothingAndOnlyTheScreenSaysSo) {
    notices.clear();
    setNoticeHandler(note);
    player.canFly = false;
    player.selectedBlock = BLOCK_BRICK1;
    blocks.set(8, 65, 2, BLOCK_STONE); // 5.5 units away
    EXPECT_EQ(act(), "");
    EXPECT_FALSE(lastResult);
    EXPECT_EQ(player.selectedBlock, BLOCK_BRICK1);
    EXPECT_EQ(blocks.get(8, 65, 2), BLOCK_STONE);
    setNoticeHandler(nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{NOTHING_IN_REACH}));
}

TEST_F(PlayerRaycast, CreativeToolsPlaceCopiesOrBreak) {
    notices.clear();
    setNoticeHandler(note);
    blocks.set(8, 65, 4, BLOCK_STONE);
    player.keyboard('2', 0, 0);
    EXPECT_EQ(act(), ""); // the terminal stays quiet, the screen names each one
    EXPECT_EQ(act(), "");
    setNoticeHandler(nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{"Placed: Acid Block", "Placed: Acid Block"}));
    EXPECT_EQ(blocks.get(8, 65, 5), BLOCK_VALVE);
    EXPECT_EQ(blocks.get(8, 65, 6), BLOCK_VALVE);
    EXPECT_EQ(player.selectedCBlock, BLOCK_VALVE);

    player.keyboard('1', 0, 0);
    EXPECT_EQ(act(), "\n\033[41m\033[37mReclaimed: Acid Block\033[0m\n\n");
    EXPECT_EQ(blocks.get(8, 65, 6), BLOCK_AIR);
    EXPECT_EQ(player.selectedBlock, BLOCK_AIR); // creative breaking carries nothing away
}

TEST_F(PlayerRaycast, PlantsAndWaterStopTheRayAndBreakLikeBlocks) {
    for (BlockID soft : {BLOCK_FLOWER1, BLOCK_WATER}) {
        blocks.set(8, 65, 6, soft);
        player.keyboard('1', 0, 0);
        EXPECT_NE(act(), "");
        EXPECT_EQ(blocks.get(8, 65, 6), BLOCK_AIR);
    }
}

TEST_F(PlayerRaycast, PlacingAcrossAChunkBorderLandsInTheChunkOfTheEmptyCell) {
    // Eye in chunk -1 looking +x at the first column of chunk 0.
    standAt(-3, 8);
    player.Orientation = glm::vec3(1, 0, 0);
    blocks.chunk(-1, 0);
    blocks.set(0, 65, 8, BLOCK_STONE);
    player.selectedCBlock = BLOCK_BRICK1;
    act();
    EXPECT_EQ(blocks.chunk(-1, 0).getBlock(15, 65, 8), BLOCK_BRICK1);
    EXPECT_EQ(blocks.chunk(0, 0).getBlock(15, 65, 8), BLOCK_AIR);
    EXPECT_EQ(blocks.get(0, 65, 8), BLOCK_STONE);
}

TEST_F(PlayerRaycast, NoBlockIsPlacedIntoACharactersBox) {
    // Feet at (8.5, 64, 8.5): the box fills cells (8, 64, 8) and (8, 65, 8).
    const glm::vec3 creatureFeet(8.5f, 64, 6.5f); // a creature standing two cells ahead
    const struct {
        const char* name;
        glm::vec3 look;
        glm::ivec3 target; // the block looked at
        glm::ivec3 place;  // the empty cell in front of it
        bool creature;
        bool placed;
    } cases[] = {
        {"feet cell", {0, -1, 0}, {8, 63, 8}, {8, 64, 8}, false, false},
        {"head cell", {0, 1, 0}, {8, 66, 8}, {8, 65, 8}, false, false},
        {"eye inside the block", {0, 0, -1}, {8, 65, 8}, {8, 65, 8}, false, false},
        {"beside the box", {0, 0, -1}, {8, 65, 6}, {8, 65, 7}, false, true},
        {"a creature's head", {0, 0, -1}, {8, 65, 5}, {8, 65, 6}, true, false},
        {"beside the creature", {0, 0, -1}, {8, 65, 4}, {8, 65, 5}, true, true},
    };
    for (const bool creative : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (creative ? ", creative" : ", survival"));
            blocks.clear();
            blocks.set(c.target.x, c.target.y, c.target.z, BLOCK_STONE);
            player.Orientation = c.look;
            player.canFly = creative;
            player.selectedCBlock = BLOCK_BRICK1;
            player.selectedBlock = BLOCK_BRICK1;
            if (c.creature) {
                addBody(&creatureFeet);
            }
            const std::string out = act();
            if (c.creature) {
                removeBody(&creatureFeet);
            }
            EXPECT_TRUE(lastResult);
            const BlockID expected = c.placed
                                         ? BlockID(BLOCK_BRICK1)
                                         : BlockID(c.place == c.target ? BLOCK_STONE : BLOCK_AIR);
            EXPECT_EQ(blocks.get(c.place.x, c.place.y, c.place.z), expected);
            // A refused block stays in the hand, silently.
            EXPECT_EQ(out, c.placed && !creative ? MANIFESTED : "");
            EXPECT_EQ(player.selectedBlock, c.placed && !creative ? BLOCK_AIR : BLOCK_BRICK1);
            EXPECT_EQ(player.selectedCBlock, BLOCK_BRICK1);
        }
    }
}

TEST_F(PlayerRaycast, UnloadedChunksAndTheSpaceAboveAreSkippedNotHit) {
    // Looking up and out of the world: no sample above 127 counts, nor does the unloaded chunk.
    blocks.chunk(0, 0);
    player.position = glm::vec3(8.5f, 124, 8.5f);
    player.Orientation = glm::vec3(0, 1, 0);
    EXPECT_EQ(act(), "");
    EXPECT_FALSE(lastResult);

    standAt(-3, 8); // chunk -1 is not loaded; the ray goes on into chunk 0
    player.Orientation = glm::vec3(1, 0, 0);
    blocks.set(1, 65, 8, BLOCK_STONE);
    player.selectedCBlock = BLOCK_BRICK1;
    act();
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(blocks.get(0, 65, 8), BLOCK_BRICK1);
}

TEST_F(PlayerRaycast, WithoutASceneBreakingIsSilent) {
    blocks.world.registry = nullptr;
    blocks.set(8, 65, 6, BLOCK_STONE);
    EXPECT_EQ(act(), "");
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(blocks.get(8, 65, 6), BLOCK_AIR);
}

TEST_F(PlayerRaycast, KeyHActsOnceInTheNextFrame) {
    blocks.set(8, 65, 6, BLOCK_STONE);
    blocks.set(8, 65, 5, BLOCK_STONE);
    player.keyboard('h', 0, 0);
    StreamCapture out(std::cout);
    player.update(0.016f, blocks.world);
    player.update(0.016f, blocks.world);
    EXPECT_EQ(out.text(), RECLAIMED_MASONRY);
    EXPECT_FALSE(player.breakPressed);
    EXPECT_EQ(blocks.get(8, 65, 6), BLOCK_AIR);
    EXPECT_EQ(blocks.get(8, 65, 5), BLOCK_STONE);
}

TEST_F(PlayerRaycast, TheFrameActsFromWhereItsOwnMoveLeftTheEye) {
    // Near face at z = 3 is 5.5 units away before the frame and 4.9 after its 0.6 step forward.
    blocks.set(8, 65, 2, BLOCK_STONE);
    player.position = glm::vec3(8.5f, 64, 8.5f);
    player.keyboard('w', 0, 0);
    player.keyboard('h', 0, 0);
    StreamCapture out(std::cout);
    player.update(0.1f, blocks.world);
    EXPECT_EQ(out.text(), RECLAIMED_MASONRY);
    EXPECT_EQ(blocks.get(8, 65, 2), BLOCK_AIR);
}

} // namespace
