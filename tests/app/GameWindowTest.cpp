#include <gtest/gtest.h>

#include <filesystem>

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "ScratchDir.h"
#include "app/GameWindow.h"
#include "app/GlutCallbacks.h"
#include "characters/Player.h"
#include "sky/BlackHole.h"
#include "sky/HoleFBO.h"
#include "world/World.h"

namespace {

glm::ivec2 textureSize(GLuint texture) {
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    return {w, h};
}

glm::ivec4 viewport() {
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    return {v[0], v[1], v[2], v[3]};
}

} // namespace

// GLUT can be initialised once per process, so the window's whole life is one test.
TEST(GameWindow, LifeFromConstructionToClose) {
    ScratchDir scratch;
    scratch.linkImports();
    int argc = 1;
    char name[] = "orvalune";
    char* argv[] = {name, nullptr};

    auto* window = new GameWindow(800, 600, argc, argv);
    ASSERT_TRUE(window->healthy);
    EXPECT_EQ(mainWindow, window);
    EXPECT_EQ(window->world, nullptr);
    EXPECT_EQ(window->getCam(), nullptr);

    // Before init there is no off-screen target: resize only stores the size.
    window->resize(640, 480);
    EXPECT_EQ(window->WINDOW_WIDTH, 640);
    EXPECT_EQ(window->holeFBO, nullptr);
    EXPECT_EQ(viewport(), glm::ivec4(0, 0, 640, 480));
    window->resize(800, 600);

    window->init();
    auto* player = dynamic_cast<Player*>(window->getCam());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->position, glm::vec3(0.0f, 100.0f, 2.0f));
    EXPECT_EQ(player->Orientation, glm::vec3(0.0f, -0.5f, 2.0f));
    EXPECT_EQ(player->Up, glm::vec3(0.0f, 1.0f, 0.0f));
    ASSERT_NE(window->world, nullptr);
    EXPECT_EQ(window->world->cachedScene, window->scene);
    EXPECT_NE(window->screenProgram, 0u);
    EXPECT_GE(window->screenTextureLoc, 0);
    EXPECT_EQ(textureSize(window->holeFBO->getTexture()), glm::ivec2(800, 600));

    window->resize(1024, 768);
    EXPECT_EQ(window->WINDOW_WIDTH, 1024);
    EXPECT_EQ(window->WINDOW_HEIGHT, 768);
    EXPECT_EQ(textureSize(window->holeFBO->getTexture()), glm::ivec2(1024, 768));
    EXPECT_EQ(viewport(), glm::ivec4(0, 0, 1024, 768));

    // An unhealthy window measures no frame and draws nothing.
    window->healthy = false;
    window->display();
    EXPECT_EQ(window->holeTick, 1);
    EXPECT_EQ(window->unloadTick, 40);
    window->healthy = true;

    for (int frame = 1; frame <= 40; ++frame) {
        window->display();
    }
    EXPECT_EQ(window->holeTick, 1); // rendered on frames 1, 11, 21, 31; nine frames since
    EXPECT_EQ(window->unloadTick, 40);
    EXPECT_EQ(window->secTick, 1);
    EXPECT_FALSE(window->world->queuedChunks.empty() && window->world->chunks.empty());

    EXPECT_FALSE(window->hole->pulsating);
    window->setWin();
    EXPECT_TRUE(window->hole->pulsating);

    // Closing the window destroys it: the player's state and the loaded chunks are written.
    onClose();
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_TRUE(std::filesystem::exists("playerdata.txt"));
}
