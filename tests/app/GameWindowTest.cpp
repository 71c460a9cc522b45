#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "ScratchDir.h"
#include "app/GameShutdown.h"
#include "app/GameWindow.h"
#include "app/GlutCallbacks.h"
#include "characters/Entity.h"
#include "characters/Player.h"
#include "render/Scene.h"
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

GLint integer(GLenum name) {
    GLint v = -1;
    glGetIntegerv(name, &v);
    return v;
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
    EXPECT_EQ(window->world->registry, &window->scene->registry);
    EXPECT_NE(window->screenProgram, 0u);
    EXPECT_GE(window->screenTextureLoc, 0);
    EXPECT_EQ(textureSize(window->holeFBO->getTexture()), glm::ivec2(800, 600));

    // The GL state the frame loop relies on: sky yellow behind everything, alpha blending, depth.
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(glm::vec4(clear[0], clear[1], clear[2], clear[3]), glm::vec4(0.8f, 0.9f, 0.1f, 1.0f));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LESS);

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

    // The frame hands the scene depth testing and depth writes back after the sky.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(integer(GL_DEPTH_WRITEMASK), GL_TRUE);

    // Loading ends on the frame that uses up the time: creatures only near the origin, and the
    // player stops floating either way.
    struct LoadingEnd {
        glm::vec3 at;
        std::size_t creatures;
    };
    const LoadingEnd ends[] = {{{100.0f, 100.0f, 0.0f}, 0}, {{0.0f, 100.0f, -99.0f}, 5}};
    for (const LoadingEnd& end : ends) {
        SCOPED_TRACE(testing::Message() << "loading ends at x=" << end.at.x << " z=" << end.at.z);
        window->loaded = false;
        window->loadingRemaining = 1e-6f;
        player->canFly = true;
        player->position = end.at;
        player->Position = end.at;
        window->display();
        EXPECT_TRUE(window->loaded);
        EXPECT_FALSE(player->canFly);
        ASSERT_EQ(window->entities.size(), end.creatures);
        for (Entity* creature : window->entities) {
            EXPECT_EQ(std::count(window->scene->meshes.begin(), window->scene->meshes.end(),
                                 creature->selfMesh),
                      1);
        }
    }
    const std::size_t loadedChunks = window->world->chunks.size();

    EXPECT_FALSE(window->hole->pulsating);
    window->setWin();
    EXPECT_TRUE(window->hole->pulsating);

    // Closing the window destroys it: the player's state and the loaded chunks are written.
    // (The close callback then exits with this status.)
    EXPECT_EQ(closeGame(), 0);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_TRUE(std::filesystem::exists("playerdata.txt"));
    if (loadedChunks > 0) {
        EXPECT_FALSE(std::filesystem::is_empty("saves")) << loadedChunks << " chunks not saved";
    }
}
