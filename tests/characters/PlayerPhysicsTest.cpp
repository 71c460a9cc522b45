/*
 * Drives Player::update frame by frame against hand-built blocks and checks walking, jumping,
 * hovering, collisions and the lift out of blocks. A typical test sets the feet and the held keys,
 * by event or by flag, then compares position, the feet, and sometimes Position, the eye 1.6 above
 * them. A frame settles the velocity and then tries the axes separately, so a blocked axis leaves
 * the others free. A new Player reads the file an earlier one saved in the same directory, so
 * loops set the position explicitly or use a new BlockWorld.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BlockWorld.h"
#include "characters/InputCodes.h"
#include "characters/Player.h"

namespace {

constexpr float DT = 0.1f;

class PlayerPhysics : public testing::Test {
  protected:
    BlockWorld blocks;

    // A walking player standing on a stone floor at y = 63 under the whole chunk (0, 0).
    void addFloor() {
        // Layer 63 fills y from 63 to 64, so feet at exactly 64 stand on it.
        for (int x = 0; x < 16; ++x) {
            for (int z = 0; z < 16; ++z) {
                blocks.set(x, 63, z, BLOCK_STONE);
            }
        }
    }
};

TEST_F(PlayerPhysics, KeysWalkAtMoveSpeedWhateverTheirCombination) {
    // 6 is the starting moveSpeed, so a frame covers 0.6. A diagonal splits that into about 0.424
    // per axis, which keeps its length at 0.6.
    const float step = 6.0f * DT;
    const float diagonal = step / std::sqrt(2.0f);
    const struct {
        const char* keys;
        glm::vec3 delta; // forward is -z, right is +x
    } cases[] = {
        {"w", {0, 0, -step}},
        {"s", {0, 0, step}},
        {"d", {step, 0, 0}},
        {"a", {-step, 0, 0}},
        {"wd", {diagonal, 0, -diagonal}},
        {"ws", {0, 0, 0}},
        {"ad", {0, 0, 0}},
        {"wsd", {step, 0, 0}},
        {"", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Player player(800, 600, glm::vec3(0));
        player.position = glm::vec3(0.5f, 64, 0.5f); // not where the last case saved it
        // Looking down and sideways changes neither the heading's length nor the speed.
        player.Orientation = glm::vec3(0, -3, -2);
        for (const char* key = c.keys; *key != '\0'; ++key) {
            player.keyboard(static_cast<unsigned char>(*key), 0, 0);
        }
        player.update(DT, blocks.world);
        const glm::vec3 moved = player.position - glm::vec3(0.5f, 64, 0.5f);
        EXPECT_NEAR(moved.x, c.delta.x, 1e-5f);
        EXPECT_NEAR(moved.y, 0.0f, 1e-6f);
        EXPECT_NEAR(moved.z, c.delta.z, 1e-5f);
        // Opposite keys cancel to a zero heading, which would turn into NaN if it were scaled to
        // unit length.
        EXPECT_TRUE(std::isfinite(player.velocity.x) && std::isfinite(player.velocity.z));
    }
}

TEST_F(PlayerPhysics, LookingStraightDownWalksNowhereInsteadOfBecomingNaN) {
    Player player(800, 600, glm::vec3(0.5f, 64, 0.5f));
    player.Orientation = glm::vec3(0, -1, 0);
    player.moveForward = player.moveRight = true;
    player.update(DT, blocks.world);
    // A vertical look has no horizontal part to walk along. A NaN would fail this comparison,
    // since it equals nothing.
    EXPECT_EQ(player.position, glm::vec3(0.5f, 64, 0.5f));
}

TEST_F(PlayerPhysics, MouseWheelStepsMoveSpeedByTwoDownToFive) {
    Player player(800, 600, glm::vec3(0));
    // From 6 the first step down would reach 4 and is held at 5, and the second changes nothing.
    // The release (state 1) and buttons 0 and 2 leave the speed alone but still ask for a
    // redisplay.
    const struct {
        int button;
        int state;
        float speed;
    } presses[] = {
        {MOUSE_WHEEL_DOWN, MOUSE_STATE_DOWN, 5},
        {MOUSE_WHEEL_DOWN, MOUSE_STATE_DOWN, 5},
        {MOUSE_WHEEL_UP, MOUSE_STATE_DOWN, 7},
        {MOUSE_WHEEL_UP, MOUSE_STATE_DOWN, 9},
        {MOUSE_WHEEL_UP, 1, 9},
        {0, MOUSE_STATE_DOWN, 9},
        {2, MOUSE_STATE_DOWN, 9},
    };
    RedisplayCounter redisplays;
    for (const auto& press : presses) {
        player.mouseClick(press.button, press.state, 0, 0);
        EXPECT_EQ(player.moveSpeed, press.speed);
    }
    EXPECT_EQ(redisplays.count(), 7);
}

TEST_F(PlayerPhysics, JumpFromTheGroundGivesJumpHeightLessOneFrameOfGravity) {
    addFloor();
    Player player(800, 600, glm::vec3(8.5f, 64, 8.5f));
    player.canFly = false;
    // Gravity pulls in each frame, but the floor blocks the fall and the blocked move clears the
    // speed, so nothing builds up over the three frames.
    for (int frame = 0; frame < 3; ++frame) {
        player.update(DT, blocks.world);
        EXPECT_TRUE(player.onGround);
        EXPECT_EQ(player.position.y, 64.0f);
        EXPECT_EQ(player.velocity.y, 0.0f);
    }
    EXPECT_FLOAT_EQ(player.Position.y, 65.6f);

    player.keyboard(' ', 0, 0);
    const float dt = 0.016f;
    player.update(dt, blocks.world);
    // The jump speed is set first, gravity takes 0.1568 from it, and the move uses the result:
    // 6.3432 * 0.016 lifts the feet by about 0.1015.
    EXPECT_FLOAT_EQ(player.velocity.y, 6.5f - 9.8f * dt);
    EXPECT_FLOAT_EQ(player.position.y, 64.0f + (6.5f - 9.8f * dt) * dt);
    EXPECT_FALSE(player.onGround);

    // Space still held in the air: no second jump until the player lands.
    player.update(dt, blocks.world);
    EXPECT_FLOAT_EQ(player.velocity.y, 6.5f - 2 * 9.8f * dt);
}

TEST_F(PlayerPhysics, CreativeModeRisesWhileSpaceIsHeldAndOtherwiseHovers) {
    Player player(800, 600, glm::vec3(0.5f, 64, 0.5f));
    ASSERT_TRUE(player.canFly);
    player.keyboard(' ', 0, 0);
    player.update(DT, blocks.world);
    EXPECT_EQ(player.velocity.y, 6.5f);
    EXPECT_FLOAT_EQ(player.position.y, 64.0f + 6.5f * DT);

    player.keyboardUp(' ', 0, 0);
    const float top = player.position.y;
    for (int frame = 0; frame < 10; ++frame) {
        player.update(DT, blocks.world);
    }
    EXPECT_EQ(player.velocity.y, 0.0f);
    EXPECT_EQ(player.position.y, top);
    EXPECT_FALSE(player.onGround);
}

TEST_F(PlayerPhysics, CreativeModeSinksWhileXIsHeldAndStopsOnTheGround) {
    blocks.set(0, 60, 0, BLOCK_STONE);
    Player player(800, 600, glm::vec3(0.5f, 64, 0.5f));
    player.keyboard('x', 0, 0);
    player.update(DT, blocks.world);
    EXPECT_EQ(player.velocity.y, -6.5f);
    EXPECT_FLOAT_EQ(player.position.y, 64.0f - 6.5f * DT);

    // Space and x together hover.
    player.keyboard(' ', 0, 0);
    const float held = player.position.y;
    player.update(DT, blocks.world);
    EXPECT_EQ(player.position.y, held);
    player.keyboardUp(' ', 0, 0);

    // Sinking onto a block stops above its top, as any blocked move does.
    for (int frame = 0; frame < 200; ++frame) {
        player.update(DT, blocks.world);
    }
    EXPECT_GE(player.position.y, 61.0f);
    EXPECT_LT(player.position.y, 61.0f + 6.5f * DT);

    // In survival mode the key does nothing of its own: the player falls and stands.
    player.canFly = false;
    for (int frame = 0; frame < 20; ++frame) {
        player.update(DT, blocks.world);
    }
    EXPECT_TRUE(player.onGround);
    EXPECT_EQ(player.velocity.y, 0.0f);
}

TEST_F(PlayerPhysics, BlockedAxisKeepsItsPositionWhileTheOthersStillMove) {
    for (int y = 60; y < 70; ++y) {
        for (int z = 0; z < 16; ++z) {
            blocks.set(10, y, z, BLOCK_METAL);
        }
    }
    Player player(800, 600, glm::vec3(9.65f, 64.5f, 8.5f));
    player.canFly = false;
    // The diagonal step would take x from 9.65 to about 10.07, inside the wall. The wall spans the
    // chunk's whole z range, so moving forward can't lead round it.
    player.moveRight = player.moveForward = true;
    player.update(DT, blocks.world);
    EXPECT_EQ(player.position.x, 9.65f);
    EXPECT_EQ(player.velocity.x, 0.0f);
    EXPECT_LT(player.position.y, 64.5f);
    EXPECT_LT(player.position.z, 8.5f);
    EXPECT_LT(player.velocity.z, 0.0f);

    // With collision off the same move goes through the wall.
    player.keyboard('o', 0, 0);
    player.update(DT, blocks.world);
    EXPECT_GT(player.position.x, 9.65f);
}

TEST_F(PlayerPhysics, RisingIntoACeilingStopsWithoutLanding) {
    addFloor();
    blocks.set(8, 66, 8, BLOCK_STONE);
    Player player(800, 600, glm::vec3(8.5f, 64, 8.5f));
    player.canFly = false;
    player.velocity.y = 6.5f; // top corners at 65.8 would reach 66.1
    player.update(0.05f, blocks.world);
    EXPECT_EQ(player.position.y, 64.0f);
    EXPECT_EQ(player.velocity.y, 0.0f);
    // The feet are still level with the floor, but a blocked move upward doesn't count as landing.
    EXPECT_FALSE(player.onGround);
}

TEST_F(PlayerPhysics, UnloadedSpaceIsEmptyButTheWorldHasAFloorAndACeiling) {
    Player faller(800, 600, glm::vec3(0.5f, 3, 0.5f));
    faller.canFly = false;
    for (int frame = 0; frame < 200; ++frame) {
        faller.update(0.016f, blocks.world);
    }
    // A fall of 3 units ends at under 7.7 units per second, or about 0.12 per frame, so the
    // refused last step leaves the feet less than 0.2 above the floor.
    EXPECT_GE(faller.position.y, 0.0f);
    EXPECT_LT(faller.position.y, 0.2f);
    EXPECT_TRUE(faller.onGround);

    Player flyer(800, 600, glm::vec3(0.5f, 124, 0.5f));
    flyer.jumpPressed = true;
    // Each frame rises 6.5 * 0.016 = 0.104, and the step that would reach 128 is refused, so the
    // head stops within that distance of the ceiling.
    for (int frame = 0; frame < 200; ++frame) {
        flyer.update(0.016f, blocks.world);
    }
    EXPECT_LT(flyer.position.y + Player::Pheight, 128.0f);
    EXPECT_GT(flyer.position.y + Player::Pheight, 127.8f);
}

TEST_F(PlayerPhysics, ABlockBetweenTheCornersOfATallBoxDoesNotBlock) {
    // Feet at 64.5, head at 66.3: the corners sit in layers 64 and 66, none in 65.
    const struct {
        int blockY;
        bool blocks;
    } cases[] = {{64, true}, {65, false}, {66, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blockY);
        BlockWorld world;
        world.set(9, c.blockY, 8, BLOCK_STONE);
        // A step of 0.6 leads from 8.65 to 9.25, into the block's column, while hovering keeps the
        // feet at 64.5.
        Player player(800, 600, glm::vec3(8.65f, 64.5f, 8.5f));
        player.moveRight = true;
        player.update(DT, world.world);
        EXPECT_EQ(player.position.x == 8.65f, c.blocks);
    }
}

TEST_F(PlayerPhysics, SolidPointsFollowTheWorldRules) {
    blocks.set(-1, 10, -17, BLOCK_STONE); // chunk (-1, -2), local (15, 10, 15)
    blocks.set(3, 10, 3, BLOCK_WATER);
    blocks.set(4, 10, 3, BLOCK_FLOWER1);
    Player player(800, 600, glm::vec3(0));
    // Coordinates are floored, not truncated: -16.5 lies in cell -17 but -15.5 in cell -16. A y
    // below 0 or from 128 up is solid even where no chunk is loaded; between those limits unloaded
    // space is empty. 1e30 fits no int, so the answer can't rest on converting it.
    const struct {
        glm::vec3 point;
        bool solid;
    } cases[] = {
        {{-0.5f, 10.5f, -16.5f}, true}, {{-0.5f, 10.5f, -15.5f}, false},
        {{3.5f, 10.5f, 3.5f}, false},   {{4.5f, 10.5f, 3.5f}, false},
        {{3.5f, -0.01f, 3.5f}, true},   {{3.5f, 128.0f, 3.5f}, true},
        {{100.5f, 10.5f, 3.5f}, false}, {{1e30f, 10.5f, -1e30f}, false},
        {{1e30f, 1e30f, 0.0f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << " " << c.point.y << " " << c.point.z);
        EXPECT_EQ(player.isSolidBlock(c.point, blocks.world), c.solid);
    }
}

TEST_F(PlayerPhysics, ABoxInsideBlocksAtTheStartOfAFrameIsLiftedToTheNearestFreeLevel) {
    // The box is 1.8 high and needs that much free height. With stone in 65 the head at 65.8 is
    // inside it, so the feet go to its top, 66. With stone in 65 and 67 the gap from 66 to 67 is
    // too low, so they go on to 68. With stone in 66 alone the head stays below it and nothing
    // moves.
    const struct {
        const char* name;
        std::vector<int> stone; // layers of the column at (8, 8) besides the floor
        bool collide;
        float feetAfter;
    } cases[] = {
        {"a block in the head cell", {65}, true, 66.0f},
        {"buried three deep", {64, 65, 66}, true, 67.0f},
        {"a gap too low for the box", {65, 67}, true, 68.0f},
        {"free: stays", {66}, true, 64.0f},
        {"collision off: stays", {65}, false, 64.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        blocks.clear();
        addFloor();
        for (int y : c.stone) {
            blocks.set(8, y, 8, BLOCK_STONE);
        }
        Player player(800, 600, glm::vec3(0));
        player.position = glm::vec3(8.5f, 64, 8.5f); // not the previous case's saved feet
        player.canFly = true;                        // hovering: only the lift moves the feet
        player.canCollide = c.collide;
        // A leftover fall that hovering has to drop: if it were kept, the feet would end 0.3 lower
        // in the cases that stay at 64.
        player.velocity.y = -3.0f;
        player.update(DT, blocks.world);
        EXPECT_FLOAT_EQ(player.position.y, c.feetAfter);
        EXPECT_FLOAT_EQ(player.Position.y, c.feetAfter + 1.6f);
    }
}

} // namespace
