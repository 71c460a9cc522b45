/*
 * Runs the chunk shader on a real GL context and checks the pixels it produces. SetUp builds the
 * program, an off-screen target and a synthetic atlas whose colours tell which cell was sampled.
 * Each test calls draw(), which packs one quad with the same functions that fix the chunk vertex
 * format, renders it and reads the target back; at() then picks out single pixels. Alpha tells
 * covered pixels from the cleared background.
 */
#include <array>
#include <cstdint>
#include <vector>

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "meshing/ChunkMaterial.h"
#include "meshing/FaceShade.h"
#include "meshing/PackedVertex.h"
#include "meshing/Quad.h"
#include "render/Shader.h"

namespace {

constexpr int CELL = 4; // texels per atlas cell side in the synthetic atlas
// The atlas is 64 by 40 texels. The largest colour codes, 15 * 16 = 240 and 9 * 25 = 225, still
// fit in a byte.
constexpr int COLUMNS = 16, ROWS = 10;
constexpr int TARGET = 16; // the render target is TARGET x TARGET pixels
constexpr int TRANSPARENT_COLUMN = 3, TRANSPARENT_ROW = 2;

// Red and green name the cell; blue is 250 in the upper half of each cell's picture (as seen
// in the image file, rows from the top) and 0 in the lower half. One cell is fully transparent.
std::vector<std::uint8_t> syntheticAtlas() {
    const int width = COLUMNS * CELL, height = ROWS * CELL;
    std::vector<std::uint8_t> texels(width * height * 4);
    for (int glRow = 0; glRow < height; ++glRow) {
        // With 40 rows, GL row 0 is image row 39, which belongs to cell row 9.
        const int imageRow = height - 1 - glRow; // textures load bottom row first
        const int r = imageRow / CELL;
        for (int x = 0; x < width; ++x) {
            const int c = x / CELL;
            std::uint8_t* t = &texels[(glRow * width + x) * 4];
            t[0] = std::uint8_t(c * 16);
            t[1] = std::uint8_t(r * 25);
            // Of the four texel rows in a cell, the upper two get 250 and the lower two 0, so a
            // picture drawn upside down is noticed.
            t[2] = imageRow % CELL < CELL / 2 ? 250 : 0;
            t[3] = c == TRANSPARENT_COLUMN && r == TRANSPARENT_ROW ? 0 : 255;
        }
    }
    return texels;
}

// Draws one screen-filling chunk quad through the chunk program into an off-screen target.
class ChunkShaderTest : public ::testing::Test {
  protected:
    ScratchDir dir;
    Shader* shader = nullptr;
    // Zero until created. GL ignores the name 0 when deleting, so TearDown also works after a
    // SetUp that stopped halfway.
    GLuint fbo = 0, colour = 0, atlas = 0, vao = 0, vbo = 0, ebo = 0;

    void SetUp() override {
        dir.linkImports();
        shader = new Shader(CHUNK_VERTEX_SHADER, CHUNK_FRAGMENT_SHADER);

        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TARGET, TARGET, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

        const auto texels = syntheticAtlas();
        glActiveTexture(GL_TEXTURE0);
        glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        // Just one mipmap level is uploaded, and the default minifying filter would need the rest.
        // Nearest sampling also keeps neighbouring colours from mixing, so expected values are
        // exact before shading.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, COLUMNS * CELL, ROWS * CELL, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels.data());

        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
    }

    void TearDown() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &colour);
        glDeleteTextures(1, &atlas);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
        if (shader != nullptr) {
            shader->Delete();
            delete shader;
        }
    }

    // Returns the RGBA pixels, row 0 at the bottom. The quad's corners are packed at 0 and 1 and
    // the model matrix stretches them over the target, from -1 to 1.
    std::vector<std::uint8_t> draw(glm::vec2 uvMax, glm::vec2 tile, int face, float k,
                                   glm::vec3 camPos = glm::vec3(0.0f)) {
        std::vector<float> vertices;
        std::vector<std::uint32_t> indices;
        vertices.reserve(4 * CHUNK_VERTEX_FLOATS);
        indices.reserve(6);
        // Texture coordinates run from 0 to uvMax, counted in blocks: {2, 2} asks for two pictures
        // each way. The tile names the atlas cell.
        addShadedQuad(vertices, indices, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0},
                      {uvMax.x, 0}, uvMax, {0, uvMax.y}, FACE_SHADES[face], tile);
        // One face code serves the whole quad, not one per vertex.
        const std::vector<std::uint8_t> faces{static_cast<std::uint8_t>(face)};
        const std::vector<std::uint8_t> packed =
            packChunkVertices(vertices, &faces, glm::vec3(0.0f));
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(packed.size()), packed.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);
        for (GLuint i = 0; i < 2; ++i) {
            glVertexAttribIPointer(i, 4, GL_UNSIGNED_BYTE, PACKED_VERTEX_BYTES,
                                   reinterpret_cast<void*>(std::uintptr_t{4} * i));
            glEnableVertexAttribArray(i);
        }
        // Scaling applies first, then the shift: 0 becomes -1 and 1 becomes 2 - 1 = 1. The packed
        // bytes are unsigned and could not hold -1 themselves.
        const glm::mat4 model =
            glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-1, -1, 0)), glm::vec3(2, 2, 1));

        // Must precede the uniform calls, which act on the program in use.
        shader->Activate();
        // With an identity camera, world coordinates are clip coordinates, so the quad fills the
        // target exactly.
        const glm::mat4 identity(1.0f);
        glUniformMatrix4fv(glGetUniformLocation(shader->ID, "camMatrix"), 1, GL_FALSE,
                           glm::value_ptr(identity));
        glUniformMatrix4fv(glGetUniformLocation(shader->ID, "model"), 1, GL_FALSE,
                           glm::value_ptr(model));
        glUniform3fv(glGetUniformLocation(shader->ID, "camPos"), 1, glm::value_ptr(camPos));
        glUniform1f(glGetUniformLocation(shader->ID, "k"), k);
        glUniform1i(glGetUniformLocation(shader->ID, "tex0"), 0);
        glUniform1i(glGetUniformLocation(shader->ID, "useTexture"), 1);
        glUniform4f(glGetUniformLocation(shader->ID, "color"), 1, 1, 1, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas);

        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, TARGET, TARGET);
        // Depth testing and culling are switched off so that neither earlier GL state nor the
        // quad's winding can hide it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // Alpha 0 marks pixels where nothing was drawn.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);

        std::vector<std::uint8_t> pixels(TARGET * TARGET * 4);
        glReadPixels(0, 0, TARGET, TARGET, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Points at the four bytes of one pixel, valid while the vector lives. Pixel (8, 3) starts at
    // (3 * 16 + 8) * 4 = 224.
    static const std::uint8_t* at(const std::vector<std::uint8_t>& pixels, int x, int y) {
        return &pixels[(y * TARGET + x) * 4];
    }
};

// The bottom face's code shades it 0.4.
TEST_F(ChunkShaderTest, SamplesTheTileCellUprightAndShaded) {
    // Cell (5, 7) holds red 80, green 175 and blue 250 or 0. Shaded by 0.4 these become 32, 70 and
    // 100 or 0. Four texels span 16 pixels, so the picture's halves meet between rows 7 and 8.
    const auto pixels = draw({1, 1}, {5, 7}, 4, 0.0f);
    for (int y : {0, 3, 7}) {
        const std::uint8_t* p = at(pixels, 8, y);
        EXPECT_NEAR(p[0], 5 * 16 * 0.4, 2) << "row " << y;
        EXPECT_NEAR(p[1], 7 * 25 * 0.4, 2) << "row " << y;
        EXPECT_NEAR(p[2], 0, 2) << "the bottom of the picture is at the bottom, row " << y;
    }
    for (int y : {8, 12, 15}) {
        EXPECT_NEAR(at(pixels, 8, y)[2], 100, 2) << "row " << y;
        // The cells to either side would give red 25.6 or 38.4 instead of 32, well outside the
        // tolerance.
        EXPECT_NEAR(at(pixels, 0, y)[0], 5 * 16 * 0.4, 2) << "no bleeding at the cell edge";
        EXPECT_NEAR(at(pixels, 15, y)[0], 5 * 16 * 0.4, 2) << "no bleeding at the cell edge";
    }
}

TEST_F(ChunkShaderTest, EachFaceCodeHasItsShade) {
    for (int face = 0; face < 6; ++face) {
        const auto pixels = draw({1, 1}, {5, 7}, face, 0.0f);
        EXPECT_NEAR(at(pixels, 8, 3)[0], 5 * 16 * FACE_SHADES[face], 1.5) << "face " << face;
    }
}

TEST_F(ChunkShaderTest, RepeatsThePictureOncePerBlock) {
    const auto pixels = draw({2, 2}, {1, 0}, 5, 0.0f);
    // Two pictures fill 16 rows, so each half-picture is 4 rows high and rows 2, 6, 10 and 14 lie
    // inside successive halves. Columns 3 and 11 fall in the left and right repeats.
    const int expectedBlue[] = {0, 250, 0, 250}; // four quarter-heights of the target
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int y = quarter * 4 + 2;
        EXPECT_NEAR(at(pixels, 3, y)[2], expectedBlue[quarter], 2) << "row " << y;
        EXPECT_NEAR(at(pixels, 11, y)[2], expectedBlue[quarter], 2) << "row " << y;
    }
}

TEST_F(ChunkShaderTest, TransparentTexelsAreCutOut) {
    const auto pixels = draw({1, 1}, {TRANSPARENT_COLUMN, TRANSPARENT_ROW}, 5, 0.0f);
    // Steps of 5 reach 0, 5, 10 and 15, so the target's edges are sampled too.
    for (int y = 0; y < TARGET; y += 5) {
        for (int x = 0; x < TARGET; x += 5) {
            EXPECT_EQ(at(pixels, x, y)[3], 0) << x << ", " << y;
        }
    }
}

TEST_F(ChunkShaderTest, CurvatureLowersDistantGroundAndZeroKeepsItFlat) {
    // Seen from the left edge: the right corners are 2 units away.
    const glm::vec3 eye(-1, 0, 0);
    // Cell (0, 0) is opaque but has no red or green, so coverage is read from alpha.
    const auto flat = draw({1, 1}, {0, 0}, 5, 0.0f, eye);
    for (int x : {0, 8, 15}) {
        EXPECT_EQ(at(flat, x, 15)[3], 255) << x;
    }

    // k = 1/8 drops the right corners by half a unit and leaves the left ones in place.
    const auto bent = draw({1, 1}, {0, 0}, 5, 0.125f, eye);
    EXPECT_EQ(at(bent, 0, 15)[3], 255);
    EXPECT_EQ(at(bent, 15, 15)[3], 0);
    // The top edge falls in a straight line from 1 to 0.5, passing about 0.73 at this column. Row
    // 15 is centred near 0.94 and is left empty; row 8, near 0.06, stays covered.
    EXPECT_EQ(at(bent, 8, 15)[3], 0);
    EXPECT_EQ(at(bent, 8, 8)[3], 255);
}

} // namespace
