/*
 * Exercises the black hole sky pass: its composed fragment source, its uniforms and textures, its
 * view direction and the images it renders. The fixture makes the repository's assets reachable
 * from a scratch directory and installs a player camera, whose Orientation the tests change to
 * turn the view. Uniform tests make the program current, directly or through preDraw, before
 * calling setUniforms and reading the values back. Image tests render off screen, whole or in
 * parts, and compare the pixels. GL state they change is put back at the end, since the context
 * outlives a single test.
 */
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "ScratchDir.h"
#include "SkyTestSupport.h"
#include "TestCamera.h"
#include "characters/CameraController.h"
#include "sky/BlackHole.h"
#include "sky/FullScreenQuad.h"
#include "sky/HoleFBO.h"
#include "sky/ShaderLoader.h"
#include "sky/SkyPasses.h"

namespace {

constexpr float PI = 3.14159265358979f;
// GLSL accepts only white space and comments ahead of #version, so the defines have to follow it
// and the shader file's own text comes last. The comparisons are exact, down to the six decimals.
const std::string HEADER = "#version 330 core\n#define STEP 0.050000\n#define NSTEPS 600\n";

glm::vec3 uniformVec3(GLuint program, int loc) {
    // Starts as NaN, which fails every near comparison, so a query that writes nothing cannot pass
    // by chance.
    glm::vec3 v(NAN);
    glGetUniformfv(program, loc, &v.x);
    return v;
}

int uniformInt(GLuint program, int loc) {
    // Starts at a value no test expects: the flags are 0 or 1 and the texture units 3 to 5.
    GLint v = -7;
    glGetUniformiv(program, loc, &v);
    return v;
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The pass built from the repository's shaders and textures, seen by a player camera.
class BlackHolePass : public testing::Test {
  protected:
    // Runs before a test body builds its BlackHole, whose constructor loads files through paths
    // relative to the working directory.
    void SetUp() override {
        scratch.linkImports();
        useTestCamera(&player);
    }
    // The player dies with the fixture, so the camera pointer handed over in SetUp is withdrawn
    // first.
    void TearDown() override { useTestCamera(nullptr); }

    ScratchDir scratch;
    CameraController player{800, 600, glm::vec3(0.0f)};
};

} // namespace

TEST(BlackHoleSource, ComposedSourceStartsWithVersionStepAndCount) {
    EXPECT_EQ(BlackHole::composeFragmentSource(""), HEADER);
    EXPECT_EQ(BlackHole::composeFragmentSource("void main(){}\n"), HEADER + "void main(){}\n");
}

TEST_F(BlackHolePass, FragmentSourceHandedToGlStartsWithTheThreeLines) {
    BlackHole hole;
    ASSERT_NE(hole.program, 0u);
    GLuint shaders[2] = {0, 0};
    GLsizei count = 0;
    glGetAttachedShaders(hole.program, 2, &count, shaders);
    ASSERT_EQ(count, 2);
    std::string fragment;
    for (GLuint shader : shaders) {
        GLint type = 0;
        glGetShaderiv(shader, GL_SHADER_TYPE, &type);
        // GL does not promise an order for attached shaders, so the fragment shader is found by
        // its type.
        if (type == GL_FRAGMENT_SHADER) {
            GLint length = 0;
            glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
            fragment.resize(static_cast<std::size_t>(length));
            GLsizei written = 0;
            glGetShaderSource(shader, length, &written, fragment.data());
            // The queried length counts the terminating nul but the written count does not;
            // without this second resize the extra nul would make the comparison fail.
            fragment.resize(static_cast<std::size_t>(written));
        }
    }
    EXPECT_EQ(fragment, HEADER + loadFile(BlackHole::fragmentPath));
}

TEST_F(BlackHolePass, ShaderDeclaresEveryUniformWithItsType) {
    BlackHole hole;
    ASSERT_NE(hole.program, 0u);
    const std::map<std::string, GLenum> expected = {
        {"resolution", GL_FLOAT_VEC2},
        {"time", GL_FLOAT},
        {"bg_texture", GL_SAMPLER_2D},
        {"star_texture", GL_SAMPLER_2D},
        {"disk_texture", GL_SAMPLER_2D},
        {"cam_pos", GL_FLOAT_VEC3},
        {"cam_dir", GL_FLOAT_VEC3},
        {"cam_up", GL_FLOAT_VEC3},
        {"fov", GL_FLOAT},
        {"cam_vel", GL_FLOAT_VEC3},
        {"accretion_disk", GL_INT},
        {"use_disk_texture", GL_INT},
        {"doppler_shift", GL_INT},
        {"lorentz_transform", GL_INT},
        {"beaming", GL_INT},
    };
    std::map<std::string, GLenum> active;
    GLint count = 0;
    glGetProgramiv(hole.program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[64];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(hole.program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type,
                           name);
        active[name] = type;
    }
    // Comparing whole maps catches a missing uniform, an extra one and a wrong type alike. A
    // uniform the shader declares but never uses may be dropped by the linker and so be missing
    // here.
    EXPECT_EQ(active, expected);

    for (int loc :
         {hole.resLoc, hole.timeLoc, hole.bgLoc, hole.starLoc, hole.diskLoc, hole.camPosLoc,
          hole.camDirLoc, hole.camUpLoc, hole.fovLoc, hole.camVelLoc, hole.accDiskLoc,
          hole.useDiskTexLoc, hole.dopplerLoc, hole.lorentzLoc, hole.beamingLoc}) {
        // GL answers -1 for a name that is not an active uniform, so a misspelt lookup would show
        // here.
        EXPECT_NE(loc, -1);
    }
}

TEST_F(BlackHolePass, CameraFollowsItsPathSteadyAndPulsating) {
    struct Case {
        float t;
        bool pulsating;
        glm::vec3 camPos;
    };
    // The steady positions fit a circle of radius 15 in x and y around (0, 0.5, -16) at angle t /
    // 10, so t = 5 pi is a quarter turn and gives y = 15.5. The pulsating ones stay on the axis
    // and shift z by 15 sin(t / 10): 5 pi gives -16 + 15 = -1, and 15 pi gives -31.
    const Case cases[] = {
        {0.0f, false, {15.0f, 0.5f, -16.0f}},     {5.0f * PI, false, {0.0f, 15.5f, -16.0f}},
        {0.0f, true, {0.0f, 0.5f, -16.0f}},       {5.0f * PI, true, {0.0f, 0.5f, -1.0f}},
        {15.0f * PI, true, {0.0f, 0.5f, -31.0f}},
    };
    BlackHole hole;
    ASSERT_NE(hole.program, 0u);
    glUseProgram(hole.program);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " pulsating=" << c.pulsating);
        // Set before setUniforms, which works out the camera position from it.
        hole.pulsating = c.pulsating;
        hole.setUniforms(c.t, 800.0f, 600.0f);
        expectNear(uniformVec3(hole.program, hole.camPosLoc), c.camPos);
        float time = NAN;
        glGetUniformfv(hole.program, hole.timeLoc, &time);
        EXPECT_FLOAT_EQ(time, c.t);
    }
    glUseProgram(0);
}

TEST_F(BlackHolePass, ViewTiltsThePlayersDirectionDownwards) {
    BlackHole hole;
    ASSERT_NE(hole.program, 0u);
    glUseProgram(hole.program);
    struct Case {
        CameraController* cam;
        glm::vec3 orientation;
        glm::vec3 camDir;
    };
    // The expected direction is the orientation plus (0, -2.5, 0), normalised after the sum: (0,
    // 0, -1) becomes about (0, -0.93, -0.37). The second row has length 2 to show that the
    // orientation is not normalised beforehand. With no camera the result equals that of looking
    // along -z.
    const Case cases[] = {
        {&player, {0.0f, 0.0f, -1.0f}, glm::normalize(glm::vec3(0.0f, -2.5f, -1.0f))},
        {&player, {2.0f, 0.0f, 0.0f}, glm::normalize(glm::vec3(2.0f, -2.5f, 0.0f))},
        {nullptr, {}, glm::normalize(glm::vec3(0.0f, -2.5f, -1.0f))}, // no camera yet
    };
    for (const Case& c : cases) {
        useTestCamera(c.cam);
        player.Orientation = c.orientation;
        hole.setUniforms(3.0f, 640.0f, 480.0f);
        expectNear(uniformVec3(hole.program, hole.camDirLoc), c.camDir);
    }
    expectNear(uniformVec3(hole.program, hole.camUpLoc), {0.0f, 1.0f, 0.0f});
    expectNear(uniformVec3(hole.program, hole.camVelLoc), {0.0f, 0.0f, 0.0f});
    float fov = 0.0f;
    float resolution[2] = {0.0f, 0.0f};
    glGetUniformfv(hole.program, hole.fovLoc, &fov);
    glGetUniformfv(hole.program, hole.resLoc, resolution);
    EXPECT_FLOAT_EQ(fov, 90.0f);
    EXPECT_FLOAT_EQ(resolution[0], 640.0f);
    EXPECT_FLOAT_EQ(resolution[1], 480.0f);
    glUseProgram(0);
}

TEST(BlackHoleView, PlayerLookingAgainstTheTiltStillGetsAUnitDirection) {
    // The orientation and the tilt cancel to a zero vector here. Normalising that divides by zero
    // and would send NaN to the shader, so this case needs a direction of its own.
    const glm::vec3 dir = BlackHole::viewDirection(-BlackHole::viewTilt);
    EXPECT_FALSE(std::isnan(dir.x) || std::isnan(dir.y) || std::isnan(dir.z));
    EXPECT_NEAR(glm::length(dir), 1.0f, 1e-6f);
}

TEST_F(BlackHolePass, OptionsReachTheFlagsAndTexturesTheirUnits) {
    struct Case {
        std::unique_ptr<BlackHole> hole;
        int expected;
    };
    Case cases[2];
    // Five zeros turn the options off and the default constructor leaves them on, so each flag is
    // seen at both values.
    cases[0] = {std::make_unique<BlackHole>(0, 0, 0, 0, 0), 0};
    cases[1] = {std::make_unique<BlackHole>(), 1};
    for (Case& c : cases) {
        BlackHole& hole = *c.hole;
        ASSERT_NE(hole.program, 0u);
        // The test makes no glUseProgram call of its own, so preDraw has to come before
        // setUniforms and the uniform reads.
        hole.preDraw();
        hole.setUniforms(1.0f, 800.0f, 600.0f);
        for (int loc : {hole.accDiskLoc, hole.useDiskTexLoc, hole.dopplerLoc, hole.lorentzLoc,
                        hole.beamingLoc}) {
            EXPECT_EQ(uniformInt(hole.program, loc), c.expected);
        }
        GLint active = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        // Checked before the loop below, which changes the active unit itself.
        EXPECT_EQ(active, GL_TEXTURE5);
        const std::pair<int, GLuint> units[] = {
            {hole.bgLoc, hole.bgTex}, {hole.starLoc, hole.starTex}, {hole.diskLoc, hole.diskTex}};
        for (int unit = 3; unit <= 5; ++unit) {
            // Units 3, 4 and 5 map to entries 0, 1 and 2, so unit 4 must hold the star texture.
            // The sampler's value and the texture bound on that unit are both checked, since a
            // mismatch in either would sample the wrong image.
            const auto [loc, texture] = units[unit - 3];
            EXPECT_NE(texture, 0u);
            EXPECT_EQ(uniformInt(hole.program, loc), unit);
            glActiveTexture(GL_TEXTURE0 + unit);
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            EXPECT_EQ(static_cast<GLuint>(bound), texture);
        }
        glActiveTexture(GL_TEXTURE0);
    }
    glUseProgram(0);
}

TEST(BlackHoleMissingFiles, PassRunsWithProgramAndTexturesZero) {
    // Nothing is linked into this directory, so every load in the constructor fails.
    ScratchDir empty;
    testing::internal::CaptureStderr();
    BlackHole hole;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(hole.program, 0u);
    EXPECT_EQ(hole.bgTex, 0u);
    EXPECT_EQ(hole.diskTex, 0u);
    EXPECT_EQ(hole.camPosLoc, -1);
    EXPECT_EQ(hole.beamingLoc, -1);
    EXPECT_NE(err.find("[ERROR] Shader source is empty!\n"), std::string::npos) << err;
    EXPECT_NE(err.find("Shader program creation aborted due to compilation error.\n"),
              std::string::npos);
    EXPECT_NE(err.find("Failed to load texture: ./src/imports/textures/bg.png\n"),
              std::string::npos);

    // GL keeps an error flag set until it is queried, so this reads out anything left from before
    // and the check below covers only the two calls between.
    firstGlError();
    hole.preDraw();
    hole.setUniforms(1.0f, 800.0f, 600.0f);
    EXPECT_EQ(firstGlError(), static_cast<GLenum>(GL_NO_ERROR));
    glActiveTexture(GL_TEXTURE0);
}

TEST_F(BlackHolePass, LookingAtTheHoleShowsADarkShadowAndBrightLight) {
    constexpr int W = 160;
    constexpr int H = 120;
    BlackHole hole;
    ASSERT_NE(hole.program, 0u);
    HoleFBO target(W, H);
    FullScreenQuad quad;
    // At t = 5 pi the camera is straight above the hole: look straight down at it.
    const float t = 5.0f * PI;
    const glm::vec3 toHole = glm::normalize(BlackHole::holePos - hole.cameraPosition(t));
    // The view direction adds the tilt to the orientation, so taking it off here makes the two
    // cancel and leaves the camera looking exactly along toHole.
    player.Orientation = toHole - BlackHole::viewTilt;
    glDisable(GL_DEPTH_TEST);

    renderHoleInto(hole, target, quad, t, W, H);
    GLint framebuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // Rendering must hand back the default framebuffer, or later drawing would land in the
    // off-screen target.
    EXPECT_EQ(framebuffer, 0);

    const std::vector<unsigned char> rgb = readRgb(target.getFBO(), W, H);
    auto brightest = [&](int x, int y) {
        // Pixels are three tightly packed bytes, row after row: (80, 60) starts at (60 * 160 + 80)
        // * 3 = 29040.
        const std::size_t i = (static_cast<std::size_t>(y) * W + x) * 3;
        return std::max({rgb[i], rgb[i + 1], rgb[i + 2]});
    };
    for (auto [x, y] : {std::pair{W / 2, H / 2}, {W / 2 + 4, H / 2}, {W / 2, H / 2 - 4}}) {
        EXPECT_LT(brightest(x, y), 8) << "no shadow at " << x << "," << y;
    }
    int bright = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            bright += brightest(x, y) > 150 ? 1 : 0;
        }
    }
    // At least one channel must exceed 150 in more than one pixel in a hundred, which is 192 of
    // the 19200 here. An all-black image would pass the shadow check but not this one.
    EXPECT_GT(bright, W * H / 100) << "neither disk nor stars lit";
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
}

// The ten parts of a spread image, marched one after another (and with the camera turned away
// between them), give exactly the image a whole march gives. Odd sizes check the edges.
TEST_F(BlackHolePass, TenPartsMarchTheWholeImageExactlyOnce) {
    const float t = 5.0f * PI;
    const glm::vec3 toHole = glm::normalize(BlackHole::holePos - BlackHole().cameraPosition(t));
    BlackHole hole;
    ASSERT_NE(hole.program, 0u);
    FullScreenQuad quad;
    glDisable(GL_DEPTH_TEST);
    for (const auto& [w, h] : {std::pair{160, 120}, std::pair{157, 93}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        HoleFBO whole(w, h);
        HoleFBO parts(w, h);
        player.Orientation = toHole - BlackHole::viewTilt;
        renderHoleInto(hole, whole, quad, t, w, h);
        // Called while the player still faces the hole, because this is where the view for all the
        // parts is fixed. Turning the camera inside the loop would change the pixels if a part
        // read it again.
        beginHoleImage(hole, parts, t, w, h);
        for (int part = 0; part < HOLE_IMAGE_PARTS; ++part) {
            player.Orientation = glm::vec3(1.0f, 0.0f, 0.0f); // the image keeps its first view
            renderHolePart(hole, parts, quad, part, w, h);
            if (part == 0) {
                // One part alone must leave the image unfinished; otherwise the final comparison
                // would also pass if the first part marched everything.
                EXPECT_NE(readRgb(parts.getFBO(), w, h), readRgb(whole.getFBO(), w, h));
            }
        }
        // A scissor test left on would clip whatever is drawn or cleared next.
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_EQ(readRgb(parts.getFBO(), w, h), readRgb(whole.getFBO(), w, h));
    }
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
}

// A still camera marches only the squares where the sky can show; the others must keep the last
// image marched there, never the clear colour, or a turn reveals them as flat patches.
TEST_F(BlackHolePass, SquaresAPartSkipsKeepTheImageMarchedBefore) {
    constexpr int W = 160;
    constexpr int H = 120;
    const float t = 5.0f * PI;
    BlackHole hole;
    ASSERT_NE(hole.program, 0u);
    FullScreenQuad quad;
    HoleFBO target(W, H);
    glDisable(GL_DEPTH_TEST);
    // A colour unlike the rendered image, so that a clear anywhere in the steps below would show
    // up in the comparison.
    glClearColor(0.8f, 0.9f, 0.1f, 1.0f);
    player.Orientation =
        glm::normalize(BlackHole::holePos - hole.cameraPosition(t)) - BlackHole::viewTilt;
    renderHoleInto(hole, target, quad, t, W, H);
    const std::vector<unsigned char> before = readRgb(target.getFBO(), W, H);

    beginHoleImage(hole, target, t, W, H);
    for (int part = 0; part < HOLE_IMAGE_PARTS; ++part) {
        // The predicate refuses every square, so the ten parts together must leave the target byte
        // for byte as it was.
        renderHolePart(hole, target, quad, part, W, H, [](int, int) { return false; });
    }
    EXPECT_EQ(readRgb(target.getFBO(), W, H), before);
    // Back to GL's initial clear colour, which later tests may count on.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
}
