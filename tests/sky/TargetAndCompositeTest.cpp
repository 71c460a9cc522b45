/*
 * Tests the sky's offscreen target, the full-screen quad and the composite that lays one over a
 * window, by drawing into small framebuffers and reading pixels and GL state back. Targets are
 * first cleared to a colour the draw must replace, so an uncovered pixel shows up. GL state
 * outlives each test, so those that switch off depth testing or switch on blending undo it at the
 * end.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SkyTestSupport.h"
#include "sky/FullScreenQuad.h"
#include "sky/HoleFBO.h"
#include "sky/ScreenShader.h"
#include "sky/ShaderLoader.h"
#include "sky/SkyPasses.h"

namespace {

// Starts from -1 because a query that GL rejects writes nothing, and a start of 0 could then pass
// for a real answer.
GLint integer(GLenum name) {
    GLint v = -1;
    glGetIntegerv(name, &v);
    return v;
}

// Asks about level 0 only, and leaves the texture bound on the active unit.
GLint levelParameter(GLuint texture, GLenum name) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint v = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &v);
    return v;
}

// Leaves framebuffer 0 bound and the clear colour at GL's default, so callers must bind their
// target again before drawing.
void clearTarget(const HoleFBO& target, float r, float g, float b) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.getFBO());
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

TEST(FullScreenQuad, CoversClipSpaceWithTexcoordOriginBottomLeft) {
    constexpr int N = 8;
    const char* vertex = "#version 330 core\n"
                         "layout(location = 0) in vec2 position;\n"
                         "layout(location = 1) in vec2 texcoord;\n"
                         "out vec2 uv;\n"
                         "void main() { uv = texcoord; gl_Position = vec4(position, 0.0, 1.0); }\n";
    const char* fragment = "#version 330 core\n"
                           "in vec2 uv;\n"
                           "out vec4 colour;\n"
                           "void main() { colour = vec4(uv, 0.0, 1.0); }\n";
    const GLuint program = createProgram(vertex, fragment);
    ASSERT_NE(program, 0u);
    HoleFBO target(N, N);
    FullScreenQuad quad;
    // The shader writes 0 to blue, so a pixel the quad misses keeps 255 and fails the blue check
    // below.
    clearTarget(target, 0.0f, 0.0f, 1.0f);

    glBindFramebuffer(GL_FRAMEBUFFER, target.getFBO());
    glViewport(0, 0, N, N);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(program);
    quad.draw();
    glUseProgram(0);
    glEnable(GL_DEPTH_TEST);
    // draw leaves its own vertex array bound; code that draws something else afterwards has to
    // bind its own.
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(quad.VAO));

    // Pixel centres sit at (i + 0.5) / N of the texture coordinate range.
    const std::vector<unsigned char> rgb = readRgb(target.getFBO(), N, N);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            const std::size_t i = (static_cast<std::size_t>(y) * N + x) * 3;
            // For N = 8 the first column expects 0.5 / 8 * 255 = 15.9 and the last 7.5 / 8 * 255 =
            // 239.1. The tolerance takes in the rounding to a byte, while neighbouring columns lie
            // about 32 apart.
            EXPECT_NEAR(rgb[i], (x + 0.5) / N * 255.0, 1.5);
            EXPECT_NEAR(rgb[i + 1], (y + 0.5) / N * 255.0, 1.5);
            EXPECT_EQ(rgb[i + 2], 0) << "left uncovered";
        }
    }
    glDeleteProgram(program);
}

TEST(HoleFBO, ResizeReplacesTheTargetWithOneOfTheNewSize) {
    std::unique_ptr<HoleFBO> target = std::make_unique<HoleFBO>(800, 600);
    const GLuint oldTexture = target->getTexture();
    const GLuint oldFbo = target->getFBO();
    EXPECT_EQ(levelParameter(oldTexture, GL_TEXTURE_WIDTH), 800);

    // The old target is destroyed before the new one is made; assigning directly would build the
    // new one first, with both alive at once.
    target.reset();
    target = std::make_unique<HoleFBO>(1024, 768);
    // GL may hand a freed name out again, so an old name that is still alive is wrong only if the
    // new target does not own it.
    EXPECT_FALSE(glIsTexture(oldTexture) == GL_TRUE && oldTexture != target->getTexture());
    EXPECT_FALSE(glIsFramebuffer(oldFbo) == GL_TRUE && oldFbo != target->getFBO());

    EXPECT_EQ(levelParameter(target->getTexture(), GL_TEXTURE_WIDTH), 1024);
    EXPECT_EQ(levelParameter(target->getTexture(), GL_TEXTURE_HEIGHT), 768);
    EXPECT_EQ(levelParameter(target->getTexture(), GL_TEXTURE_ALPHA_SIZE), 0) << "no alpha";
    glBindFramebuffer(GL_FRAMEBUFFER, target->getFBO());
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // The depth bits are those of the bound framebuffer, so this has to come before framebuffer 0
    // is bound again.
    EXPECT_EQ(integer(GL_DEPTH_BITS), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST(HoleFBO, ReportsAnIncompleteTargetOnStandardOutput) {
    testing::internal::CaptureStdout();
    { HoleFBO fine(4, 4); }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // A window minimised to nothing gives a zero-sized attachment.
    testing::internal::CaptureStdout();
    HoleFBO empty(0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FBO NOT COMPLETE!\n");
    // The constructor has to unbind its framebuffer on the failure path too, or later drawing
    // meant for the window would go to the incomplete target.
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING), 0);
}

TEST(CompositeSky, CoversTheWindowOpaquelyAndRestoresProgramAndUnit) {
    constexpr int W = 6;
    constexpr int H = 4;
    const GLuint screenProgram = createProgram(SCREEN_VERTEX_SOURCE, SCREEN_FRAGMENT_SOURCE);
    ASSERT_NE(screenProgram, 0u);
    const int screenTextureLoc = glGetUniformLocation(screenProgram, "screenTexture");
    ASSERT_NE(screenTextureLoc, -1);
    FullScreenQuad quad;
    HoleFBO sky(W, H);
    HoleFBO window(W, H); // stands in for the window's framebuffer
    clearTarget(sky, 0.2f, 0.4f, 0.8f);
    clearTarget(window, 1.0f, 0.0f, 0.0f);

    // With this blend function a source alpha below 1 would let the window's red through, so the
    // pixel check also proves that the sky is laid with full alpha.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // Unit 3 is made active on purpose: compositeSky has to select unit 0 itself, not bind the sky
    // to whichever unit it finds.
    glActiveTexture(GL_TEXTURE3);
    glBindFramebuffer(GL_FRAMEBUFFER, window.getFBO());
    compositeSky(screenProgram, screenTextureLoc, sky, quad, W, H);

    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(sky.getTexture()));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], W);
    EXPECT_EQ(viewport[3], H);

    const std::vector<unsigned char> rgb = readRgb(window.getFBO(), W, H);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        // The sky's clear colour in bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.8 * 255 = 204.
        EXPECT_NEAR(rgb[i], 51, 1);
        EXPECT_NEAR(rgb[i + 1], 102, 1);
        EXPECT_NEAR(rgb[i + 2], 204, 1);
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDeleteProgram(screenProgram);
}
