/*
 * Drives CameraController directly through its input callbacks and compares position, orientation
 * and matrices with values worked out by glm. No window is opened; the GLUT headers supply only
 * constants. RedisplayCounter stands in for the window system and counts redraw requests, and
 * BlockWorld supplies the world that update() takes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "BlockWorld.h"
#include "characters/CameraController.h"
#include "characters/InputCodes.h"

namespace {

// Checked at compile time, so the project's own input codes cannot drift from the values GLUT
// passes to the callbacks.
static_assert(SPECIAL_KEY_UP == GLUT_KEY_UP && SPECIAL_KEY_DOWN == GLUT_KEY_DOWN);
static_assert(MOUSE_STATE_DOWN == GLUT_DOWN);

// Compares each component within an absolute tolerance, since rotations leave small rounding
// errors that an exact comparison would reject.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraController, NewCameraHasTheDefaults) {
    CameraController cam(800, 600, glm::vec3(1, 2, 3));
    EXPECT_EQ(cam.Position, glm::vec3(1, 2, 3));
    EXPECT_EQ(cam.Orientation, glm::vec3(0, 0, -1));
    EXPECT_EQ(cam.Up, glm::vec3(0, 1, 0));
    EXPECT_EQ(cam.cameraMatrix, glm::mat4(1.0f));
    EXPECT_EQ(cam.view, glm::mat4(1.0f));
    EXPECT_EQ(cam.projection, glm::mat4(1.0f));
    EXPECT_EQ(cam.k, 0.0f);
    EXPECT_EQ(cam.width, 800.0f);
    EXPECT_EQ(cam.height, 600.0f);
    EXPECT_EQ(cam.speed, 0.5f);
    EXPECT_EQ(cam.sensitivity, 1.0f);
    EXPECT_FALSE(cam.wireframe);
}

TEST(CameraController, UpdateMatrixUsesTheCurrentAspectRatio) {
    CameraController cam(800, 600, glm::vec3(0, 50, 0));
    cam.Orientation = glm::vec3(1, -0.5f, 0.25f);
    cam.updateMatrix(90.0f, 0.1f, 400.0f);
    // The matrices are compared exactly, so the camera has to arrive at the same floats as these
    // glm calls. The view looks at Position + Orientation because Orientation is a direction, not
    // a target point.
    const glm::mat4 view = glm::lookAt(cam.Position, cam.Position + cam.Orientation, cam.Up);
    EXPECT_EQ(cam.view, view);
    EXPECT_EQ(cam.projection, glm::perspective(glm::radians(90.0f), 800.0f / 600.0f, 0.1f, 400.0f));
    EXPECT_EQ(cam.GetMatrix(), cam.projection * view);

    // After a resize the next updateMatrix() must use the new ratio, 1024 / 512 = 2.
    cam.setDim(1024.0f, 512.0f);
    cam.updateMatrix(90.0f, 0.1f, 400.0f);
    // For a perspective matrix, [1][1] / [0][0] is the aspect ratio.
    EXPECT_FLOAT_EQ(cam.projection[1][1] / cam.projection[0][0], 2.0f);
}

TEST(CameraController, KeysMoveBySpeedAlongTheViewAndUp) {
    // Deliberately not of unit length. Forward steps scale with it: 0.5 * (0, -0.5, 2) = (0,
    // -0.25, 1). Sideways steps use the normalised right vector and are always 0.5 long.
    const glm::vec3 orientation(0, -0.5f, 2);
    const glm::vec3 right = glm::normalize(glm::cross(orientation, glm::vec3(0, 1, 0)));
    const struct {
        unsigned char key;
        glm::vec3 delta;
    } cases[] = {
        {'w', {0, -0.25f, 1}}, {'s', {0, 0.25f, -1}}, {'d', 0.5f * right}, {'a', -0.5f * right},
        {' ', {0, 0.5f, 0}},   {'q', {0, -0.5f, 0}},  {'W', {0, 0, 0}},    {'x', {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new counter for each case starts again from 0. Keys without a binding, such as 'W' and
        // 'x', leave the position alone but still ask for one redisplay.
        RedisplayCounter redisplays;
        CameraController cam(800, 600, glm::vec3(10, 20, 30));
        cam.Orientation = orientation;
        cam.keyboard(c.key, 0, 0);
        expectNear(cam.Position - glm::vec3(10, 20, 30), c.delta);
        EXPECT_EQ(redisplays.count(), 1);
    }
}

TEST(CameraControllerDeathTest, EscapeEndsTheProcessWithStatusZero) {
    // The threadsafe style runs the test program again for the child process instead of continuing
    // in a plain fork, which is risky once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CameraController cam(800, 600, glm::vec3(0));
    EXPECT_EXIT(cam.keyboard(KEY_ESCAPE, 0, 0), testing::ExitedWithCode(0), "");
}

TEST(CameraController, CursorAtHalfTheHeightOnBothAxesDoesNotTurn) {
    CameraController cam(800, 600, glm::vec3(0));
    cam.Orientation = glm::vec3(0.3f, -0.2f, -1);
    const glm::vec3 before = cam.Orientation;
    // Both offsets are taken from height / 2 = 300 and divided by the height, so this cursor gives
    // zero on each axis.
    cam.mouseMotion(300, 300);
    EXPECT_EQ(cam.Orientation, before);

    // x = width / 2 is not neutral: 100 pixels right of 300 turn by 100 / 600 degrees.
    cam.mouseMotion(400, 300);
    expectNear(cam.Orientation, glm::rotate(before, glm::radians(-100.0f / 600.0f), cam.Up));
}

TEST(CameraController, VerticalTurnTowardsUpStopsFiveDegreesShort) {
    // 6 degrees below straight up; turning 2 degrees further up would leave 4.
    const glm::vec3 nearUp =
        glm::rotate(glm::vec3(0, 1, 0), glm::radians(6.0f), glm::vec3(1, 0, 0));
    // A positive angle about this axis turns the view towards up, a negative one away from it.
    const glm::vec3 axis = glm::normalize(glm::cross(nearUp, glm::vec3(0, 1, 0)));
    const struct {
        int y;
        float pitchDeg; // the vertical turn that must survive
    } cases[] = {
        {300 - 2 * 600, 0.0f},  // up by 2 degrees: dropped
        {300 + 2 * 600, -2.0f}, // down by 2 degrees: applied
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        CameraController cam(800, 600, glm::vec3(0));
        cam.Orientation = nearUp;
        cam.mouseMotion(600, c.y); // the horizontal half: 300 pixels = 0.5 degrees
        // The vertical turn comes first and the horizontal one follows about Up. The horizontal
        // turn must happen even when the vertical one is dropped.
        const glm::vec3 pitched = glm::rotate(nearUp, glm::radians(c.pitchDeg), axis);
        expectNear(cam.Orientation, glm::rotate(pitched, glm::radians(-0.5f), cam.Up));
    }
}

TEST(CameraController, InvertedMouseTurnsTheVerticalWayRoundAndSensitivityScalesBothAxes) {
    const glm::vec3 ahead(0.0f, 0.0f, -1.0f);
    const glm::vec3 axis = glm::normalize(glm::cross(ahead, glm::vec3(0, 1, 0)));
    const struct {
        bool invert;
        float sensitivity;
        float pitchDeg, yawDeg; // for the cursor 600 pixels below and 300 right of the centre
    } cases[] = {
        {false, 1.0f, -1.0f, -0.5f},
        {true, 1.0f, 1.0f, -0.5f},
        {true, 2.5f, 2.5f, -1.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.invert << " " << c.sensitivity);
        CameraController cam(800, 600, glm::vec3(0));
        cam.Orientation = ahead;
        cam.invertMouse = c.invert;
        cam.sensitivity = c.sensitivity;
        cam.mouseMotion(600, 900);
        const glm::vec3 pitched = glm::rotate(ahead, glm::radians(c.pitchDeg), axis);
        expectNear(cam.Orientation, glm::rotate(pitched, glm::radians(c.yawDeg), cam.Up));
    }
}

TEST(CameraController, ArrowKeysStepKByOneHundredth) {
    RedisplayCounter redisplays;
    CameraController cam(800, 600, glm::vec3(0));
    cam.specialKeys(SPECIAL_KEY_UP, 0, 0);
    cam.specialKeys(SPECIAL_KEY_UP, 0, 0);
    cam.specialKeys(SPECIAL_KEY_DOWN, 0, 0);
    // Two steps up and one down leave 0.01. The tolerance is needed because 0.01 has no exact
    // float value.
    EXPECT_NEAR(cam.k, 0.01f, 1e-7f);
    cam.specialKeys(GLUT_KEY_LEFT, 0, 0);
    EXPECT_NEAR(cam.k, 0.01f, 1e-7f);
    // Four key presses give four requests, so the left arrow asks for a redisplay although it does
    // not change k.
    EXPECT_EQ(redisplays.count(), 4);
}

TEST(CameraController, ReleaseAndClickOnlyAskForARedisplay) {
    RedisplayCounter redisplays;
    CameraController cam(800, 600, glm::vec3(4, 5, 6));
    BlockWorld blocks;
    cam.keyboardUp('w', 0, 0);
    cam.mouseClick(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
    cam.update(0.5f, blocks.world);
    EXPECT_EQ(cam.Position, glm::vec3(4, 5, 6));
    EXPECT_EQ(cam.Orientation, glm::vec3(0, 0, -1));
    // Three calls are made but two requests are expected: one each for the key release and the
    // click, and none for update().
    EXPECT_EQ(redisplays.count(), 2);
}

} // namespace
