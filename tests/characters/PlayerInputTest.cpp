/*
 * Feeds key, special-key and mouse events straight into a Player and checks the flags they set,
 * the text they print and the redisplays they request. Most key presses go through press, which
 * returns the text printed by that one event. A movement or break key only records a request such
 * as moveForward or breakPressed; no frame is run here, so nothing walks or breaks.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "BlockWorld.h"
#include "characters/InputCodes.h"
#include "characters/Player.h"

namespace {

class PlayerInput : public testing::Test {
  protected:
    BlockWorld blocks; // a scratch directory for the player file
    // Declared after blocks, so it is destroyed first and its closing save still lands in the
    // scratch directory.
    Player player{800, 600, glm::vec3(0, 100, 2)};

    std::string press(unsigned char key) {
        StreamCapture out(std::cout);
        player.keyboard(key, 0, 0);
        return out.text();
    }
};

TEST_F(PlayerInput, TogglesPrintTheirNewValueInWordsAndTheSeparator) {
    EXPECT_EQ(press('q'), "wireframe toggled: true\n" + SEPARATOR);
    EXPECT_TRUE(player.wireframe);
    EXPECT_EQ(press('q'), "wireframe toggled: false\n" + SEPARATOR);
    EXPECT_FALSE(player.wireframe);

    EXPECT_EQ(press('c'), "Creative mode: false\n" + SEPARATOR);
    EXPECT_FALSE(player.canFly);
    EXPECT_EQ(press('o'), "canCollide toggled: false\n" + SEPARATOR);
    EXPECT_FALSE(player.canCollide);
}

TEST_F(PlayerInput, ZPrintsTheFeetNotTheEye) {
    player.position = glm::vec3(-12.5f, 64.5f, 1234567.0f);
    // Puts the eye 1.6 above the feet, at 66.1, so that a printed 64.5 proves which of the two was
    // used.
    player.repositionCamera();
    EXPECT_EQ(press('z'), "Position: -12.5 64.5 1.23457e+06\n" + SEPARATOR);
}

TEST_F(PlayerInput, UpperCaseKeysActLikeLowerCase) {
    // Caps Lock or Shift: the press and the release may come in either case.
    EXPECT_EQ(press('Q'), "wireframe toggled: true\n" + SEPARATOR);
    EXPECT_EQ(press('Z'), "Position: 0 100 2\n" + SEPARATOR);
    for (unsigned char key : {'W', 'S', 'A', 'D', 'H'}) {
        press(key);
    }
    EXPECT_TRUE(player.moveForward && player.moveBackward && player.moveLeft && player.moveRight &&
                player.breakPressed);
    player.keyboardUp('W', 0, 0);
    player.keyboardUp('s', 0, 0);
    EXPECT_FALSE(player.moveForward || player.moveBackward);
    press('w');
    player.keyboardUp('W', 0, 0);
    EXPECT_FALSE(player.moveForward);
}

TEST_F(PlayerInput, EscapeAndUnboundKeysOnlyAskForARedisplay) {
    RedisplayCounter redisplays;
    // The cast gives the list a single element type; with mixed types the loop would not compile.
    for (unsigned char key : {'X', '!', static_cast<char>(KEY_ESCAPE)}) {
        EXPECT_EQ(press(key), "");
    }
    EXPECT_FALSE(player.wireframe || player.moveForward || player.breakPressed);
    EXPECT_EQ(redisplays.count(), 3);
}

TEST_F(PlayerInput, NumberKeysChooseTheCreativeTool) {
    // 1 comes after 7, so its air is a real change from BLOCK_WOOD1 and not just the starting
    // value.
    const struct {
        unsigned char key;
        BlockID tool;
    } cases[] = {{'2', BLOCK_VALVE},  {'3', BLOCK_BARRELS}, {'4', BLOCK_METAL}, {'5', BLOCK_STONE},
                 {'6', BLOCK_LEAVES}, {'7', BLOCK_WOOD1},   {'1', BLOCK_AIR},   {'8', BLOCK_AIR}};
    for (const auto& c : cases) {
        press(c.key);
        EXPECT_EQ(player.selectedCBlock, c.tool) << c.key;
    }
    EXPECT_EQ(player.selectedBlock, BLOCK_AIR);
}

TEST_F(PlayerInput, PressSetsAndReleaseClearsTheHeldKeys) {
    for (unsigned char key : {'w', 's', 'a', 'd', ' ', 'x', 'h'}) {
        press(key);
    }
    EXPECT_TRUE(player.moveForward && player.moveBackward && player.moveLeft && player.moveRight &&
                player.jumpPressed && player.descendPressed && player.breakPressed);

    // Created after the presses, so that it counts the releases alone.
    RedisplayCounter redisplays;
    for (unsigned char key : {'w', 's', 'a', 'd', ' ', 'x', 'h'}) {
        player.keyboardUp(key, 0, 0);
    }
    EXPECT_FALSE(player.moveForward || player.moveBackward || player.moveLeft || player.moveRight ||
                 player.jumpPressed || player.descendPressed);
    EXPECT_TRUE(player.breakPressed); // a one-shot request, cleared by the frame that acts
    EXPECT_EQ(redisplays.count(), 0);
}

TEST_F(PlayerInput, ArrowKeysStepKByATenThousandthAndSayWhere) {
    StreamCapture out(std::cout);
    player.specialKeys(SPECIAL_KEY_UP, 0, 0);
    player.specialKeys(SPECIAL_KEY_UP, 0, 0);
    player.specialKeys(SPECIAL_KEY_DOWN, 0, 0);
    player.specialKeys(100, 0, 0); // left arrow: nothing
    // The value goes 0, 0.0001, 0.0002, 0.0001; the margin allows for rounding in the repeated
    // float steps.
    EXPECT_NEAR(player.k, 0.0001f, 1e-9f);
    EXPECT_EQ(out.text(), "k changed: 0.0001\n" + SEPARATOR + "k changed: 0.0002\n" + SEPARATOR +
                              "k changed: 0.0001\n" + SEPARATOR);
}

TEST_F(PlayerInput, DraggingTurnsTheViewLikeTheCamera) {
    // Same window size but another position: the turn has to follow from the pointer, not from
    // where the viewer stands.
    CameraController camera(800, 600, glm::vec3(0));
    RedisplayCounter redisplays;
    player.mouseMotion(450, 200);
    camera.mouseMotion(450, 200);
    EXPECT_EQ(player.Orientation, camera.Orientation);
    // Without this check the test would also pass if both objects ignored the motion.
    EXPECT_NE(player.Orientation, glm::vec3(0, 0, -1));
    // One request from the player and one from the camera.
    EXPECT_EQ(redisplays.count(), 2);
}

} // namespace
