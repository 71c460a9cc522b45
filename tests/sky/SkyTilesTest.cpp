#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <GL/glew.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "SkyTestSupport.h"
#include "sky/FullScreenQuad.h"
#include "sky/HoleFBO.h"
#include "sky/ScreenShader.h"
#include "sky/ShaderLoader.h"
#include "sky/SkyPasses.h"
#include "sky/SkyTiles.h"

namespace {

// A window of 7 x 5 squares with a depth buffer, where the world covers everything but the
// bottom-left square: only there does the sky laid behind it show. Each frame asks about the
// squares of part 0 of an image, (0, 0), (4, 2) and (1, 3); a square not asked about counts as
// seen.
class SkyTilesTest : public ::testing::Test {
  protected:
    static constexpr int COLUMNS = 7;
    static constexpr int ROWS = 5;
    static constexpr int W = COLUMNS * SkyTiles::TILE;
    static constexpr int H = ROWS * SkyTiles::TILE;
    static constexpr const char* ALL = "xxxxxxx/xxxxxxx/xxxxxxx/xxxxxxx/xxxxxxx";
    static constexpr const char* STILL = "xxxxxxx/xxxxxxx/xxxx.xx/x.xxxxx/xxxxxxx";
    const glm::vec3 eye{1.0f, 2.0f, 3.0f};

    void SetUp() override {
        program = createProgram(SCREEN_VERTEX_SOURCE, SCREEN_FRAGMENT_SOURCE);
        ASSERT_NE(program, 0u);
        glGenFramebuffers(1, &window);
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, W, H);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  buffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, W, H);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glDepthMask(GL_TRUE);
        glClearDepth(0.5);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, SkyTiles::TILE, SkyTiles::TILE);
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        tiles.resize(W, H);
    }

    void TearDown() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &window);
        glDeleteRenderbuffers(2, buffers);
        glDeleteProgram(program);
    }

    // One frame: last frame's answers read, then the sky laid behind the world.
    void frame(const glm::vec3& at, const glm::vec3& looking = {0.0f, 0.0f, -1.0f}) {
        glBindFramebuffer(GL_FRAMEBUFFER, window);
        tiles.collect(at, looking, 0.0f);
        tiles.compositeBehind(program, glGetUniformLocation(program, "screenTexture"), sky, quad, W,
                              H, 0);
        glFinish();
    }

    // Which squares of the target the image under way marches, row by row from the bottom.
    std::string marched() {
        std::string rows;
        for (int row = 0; row < ROWS; ++row) {
            for (int column = 0; column < COLUMNS; ++column) {
                rows += tiles.take(sky, column, row) ? 'x' : '.';
            }
            rows += row < ROWS - 1 ? "/" : "";
        }
        return rows;
    }

    GLuint program = 0;
    GLuint window = 0;
    GLuint buffers[2] = {};
    FullScreenQuad quad;
    HoleFBO sky{W, H};
    SkyTiles tiles;
};

TEST_F(SkyTilesTest, AStillCameraMarchesWhereTheSkyShowedAndStaleSquares) {
    ASSERT_TRUE(inHolePart(0, 0, 0) && inHolePart(4, 2, 0) && inHolePart(1, 3, 0));
    frame(eye); // moved from nowhere: nothing asked
    tiles.beginImage();
    EXPECT_EQ(marched(), ALL);
    frame(eye); // unmoved, but no answers yet
    EXPECT_EQ(marched(), ALL);
    frame(eye);
    tiles.beginImage();
    EXPECT_EQ(marched(), STILL) << "the part's hidden squares are left";
    for (int image = 1; image < SkyTiles::STALE_IMAGES; ++image) {
        tiles.beginImage();
        EXPECT_EQ(marched(), STILL) << image;
    }
    tiles.beginImage();
    EXPECT_EQ(marched(), ALL) << "every square hidden too long";
    EXPECT_EQ(firstGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(SkyTilesTest, AMovingCameraMarchesEverySquare) {
    frame(eye);
    tiles.beginImage();
    frame(eye);
    frame(eye);
    marched();
    tiles.beginImage();
    EXPECT_EQ(marched(), STILL);
    frame(eye + glm::vec3(0.1f, 0.0f, 0.0f));
    EXPECT_EQ(marched(), ALL);
    frame(eye + glm::vec3(0.1f, 0.0f, 0.0f)); // still again, but nothing was asked while moving
    EXPECT_EQ(marched(), ALL);
    frame(eye + glm::vec3(0.1f, 0.0f, 0.0f));
    EXPECT_EQ(marched(), STILL);
}

// The squares a still camera skips keep what they held; if that was marched while the camera
// looked elsewhere, the next turn would show a patch of another view, so the first still image
// after a turn marches them all.
TEST_F(SkyTilesTest, AStillImageAfterATurnMarchesSquaresMarchedForTheOldView) {
    const glm::vec3 turned = glm::normalize(glm::vec3(0.5f, 0.0f, -1.0f));
    frame(eye);
    tiles.beginImage();
    marched();
    frame(eye);
    frame(eye);
    tiles.beginImage();
    EXPECT_EQ(marched(), STILL);
    frame(eye, turned); // the image under way keeps the old view
    EXPECT_EQ(marched(), ALL);
    frame(eye, turned);
    frame(eye, turned);
    tiles.beginImage();
    EXPECT_EQ(marched(), ALL) << "marched for the old view";
    tiles.beginImage();
    EXPECT_EQ(marched(), STILL);
    frame(eye + glm::vec3(0.0f, 1.0f, 0.0f), turned); // a step without a turn
    frame(eye + glm::vec3(0.0f, 1.0f, 0.0f), turned);
    frame(eye + glm::vec3(0.0f, 1.0f, 0.0f), turned);
    tiles.beginImage();
    EXPECT_EQ(marched(), STILL) << "the same view's sky";
}

// Laid at the window's own size, each pixel gets its texel unblended, where the world lets the
// sky show, and the world's pixels keep their colour.
TEST_F(SkyTilesTest, TheCompositeLaysEachTexelOnItsPixelWhereTheSkyShows) {
    std::vector<unsigned char> texels(static_cast<std::size_t>(W) * H * 3);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        texels[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
    }
    glBindTexture(GL_TEXTURE_2D, sky.getTexture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    frame(eye);
    const std::vector<unsigned char> shown = readRgb(window, W, H);
    int wrong = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * W + x) * 3;
            const bool sky = x < SkyTiles::TILE && y < SkyTiles::TILE;
            for (int c = 0; c < 3; ++c) {
                const int want = sky ? texels[at + c] : (c == 2 ? 255 : 0);
                wrong += shown[at + c] != want ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    GLint sampler = -1;
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    EXPECT_EQ(sampler, 0) << "unit 0 samples with the texture's own filters again";
    EXPECT_EQ(firstGlError(), GLenum(GL_NO_ERROR));
}

} // namespace
