/*
 * Checks which uniforms and bindings a Material writes, and when. The constructor and setColor
 * write the texture flag, sampler and colour, while apply binds program and texture and passes on
 * the camera's values. Results are read back from GL by uniform name. Where a leftover value could
 * hide a missing write, the test first sets a different one.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "GlFixtures.h"
#include "ScratchDir.h"
#include "TestCamera.h"
#include "characters/CameraController.h"
#include "render/Material.h"

namespace {

class MaterialUniforms : public testing::Test {
  protected:
    void SetUp() override {
        shader.reset(buildMaterialShader());
        writePng("white.png", 1, 1, 3, {255, 255, 255});
        texture =
            std::make_unique<Texture>("white.png", GL_TEXTURE_2D, GL_TEXTURE0, GL_UNSIGNED_BYTE);
    }
    void TearDown() override {
        // A test's camera is a local that is already destroyed here, so the installed pointer must
        // not stay behind.
        useTestCamera(nullptr);
        glUseProgram(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        texture->Delete();
        shader->Delete();
    }

    GLint location(const char* name) const { return glGetUniformLocation(shader->ID, name); }
    GLint intUniform(const char* name) const {
        // A failed query leaves value untouched, so an unknown name yields -1, which no test
        // expects.
        GLint value = -1;
        glGetUniformiv(shader->ID, location(name), &value);
        return value;
    }
    glm::vec4 colorUniform() const {
        glm::vec4 value(-1.0f);
        glGetUniformfv(shader->ID, location("color"), glm::value_ptr(value));
        return value;
    }
    // glUniform1i writes to the program in use, so the shader is activated first. It is released
    // again so that the Material has to activate it by itself.
    void setInt(const char* name, GLint value) {
        shader->Activate();
        glUniform1i(location(name), value);
        glUseProgram(0);
    }

    ScratchDir scratch;
    std::unique_ptr<Shader> shader;
    std::unique_ptr<Texture> texture;
};

GLint current(GLenum binding) {
    GLint value = -1;
    glGetIntegerv(binding, &value);
    return value;
}

} // namespace

TEST_F(MaterialUniforms, ATexturedMaterialPointsTheSamplerAtUnitZero) {
    // Samplers start at 0 in a new program, so without this 3 the check for 0 would pass even if
    // nothing were written.
    setInt("tex0", 3);
    Material material(texture.get(), shader.get(), glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(intUniform("tex0"), 0);
    EXPECT_EQ(intUniform("useTexture"), 1);
    EXPECT_EQ(colorUniform(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(material.color, glm::vec3(0.2f, 0.4f, 0.6f));
}

TEST_F(MaterialUniforms, AnUntexturedMaterialClearsTheFlagOnly) {
    setInt("tex0", 5);
    setInt("useTexture", 1);
    Material material(nullptr, shader.get(), glm::vec3(1.0f));
    // Without a texture the sampler is left alone: it keeps the 5 set above, and only the flag
    // goes from 1 to 0.
    EXPECT_EQ(intUniform("tex0"), 5);
    EXPECT_EQ(intUniform("useTexture"), 0);

    material.setColor(glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(material.color, glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(colorUniform(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(MaterialUniforms, ApplyFeedsTheCameraAndLeavesProgramAndTextureBound) {
    CameraController camera(800, 600, glm::vec3(1.0f, 2.0f, 3.0f));
    // The values set here differ from the 0 and zero matrix that the read-back variables start
    // with, so a query that returns nothing fails the checks.
    camera.k = 0.25f;
    camera.cameraMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(7.0f, 8.0f, 9.0f));
    useTestCamera(&camera);
    Material material(texture.get(), shader.get(), glm::vec3(1.0f));
    // Clears what earlier steps may have left bound, so that the bindings seen below come from
    // apply.
    glUseProgram(0);
    // GL_TEXTURE_BINDING_2D reports the active unit only, so unit 0 is made active before the
    // texture is unbound and queried.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);

    material.apply();
    EXPECT_EQ(current(GL_CURRENT_PROGRAM), GLint(shader->ID));
    EXPECT_EQ(current(GL_TEXTURE_BINDING_2D), GLint(texture->ID));
    glm::mat4 camMatrix(0.0f);
    glGetUniformfv(shader->ID, location("camMatrix"), glm::value_ptr(camMatrix));
    // Exact comparison works because the floats are passed through without arithmetic.
    EXPECT_EQ(camMatrix, camera.cameraMatrix);
    glm::vec3 camPos(0.0f);
    glGetUniformfv(shader->ID, location("camPos"), glm::value_ptr(camPos));
    EXPECT_EQ(camPos, camera.Position);
    GLfloat k = 0.0f;
    glGetUniformfv(shader->ID, location("k"), &k);
    EXPECT_EQ(k, 0.25f);
}

TEST_F(MaterialUniforms, WithoutAShaderNothingIsTouched) {
    // The program is made current and the texture unbound beforehand, so either binding would show
    // a change if apply touched it.
    shader->Activate();
    Material material(texture.get(), nullptr, glm::vec3(0.5f));
    material.setColor(glm::vec3(0.1f));
    glBindTexture(GL_TEXTURE_2D, 0);
    material.apply();
    // The colour is still stored on the material, even with no program to send it to.
    EXPECT_EQ(material.color, glm::vec3(0.1f));
    EXPECT_EQ(current(GL_CURRENT_PROGRAM), GLint(shader->ID));
    EXPECT_EQ(current(GL_TEXTURE_BINDING_2D), 0);
}

// getCam is null until the renderer has made its camera.
TEST_F(MaterialUniforms, ApplyWithoutACameraStillBindsProgramAndTexture) {
    // The camera uniforms have no source here, but program and texture must be bound all the same.
    useTestCamera(nullptr);
    Material material(texture.get(), shader.get(), glm::vec3(1.0f));
    glUseProgram(0);
    material.apply();
    EXPECT_EQ(current(GL_CURRENT_PROGRAM), GLint(shader->ID));
    EXPECT_EQ(current(GL_TEXTURE_BINDING_2D), GLint(texture->ID));
}
