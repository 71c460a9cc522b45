/*
 * Checks Mesh from vertex layout to destruction, together with the built-in cube and pyramid.
 * Layout tests read the attribute setup back from the vertex array, and the shape test checks the
 * vertex tables directly. The MeshDraw fixture adds a shader, a depth test and an installed
 * camera; its tests judge a draw by primitive counts, by pixels of an offscreen target, or by the
 * GL state left behind. The camera matters because Draw takes the wireframe flag from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "GlFixtures.h"
#include "ScratchDir.h"
#include "TestCamera.h"
#include "characters/CameraController.h"
#include "render/Mesh.h"
#include "render/primitives/CubeMesh.h"
#include "render/primitives/PyramidMesh.h"

namespace {

// A square in clip space (the test camera's matrix is the identity), covering the centre pixel.
GLfloat squareVertices[] = {-0.5f, -0.5f, 0.0f, 0.5f,  -0.5f, 0.0f,
                            0.5f,  0.5f,  0.0f, -0.5f, 0.5f,  0.0f};
// Two triangles that share the diagonal from corner 0 to corner 2.
GLuint squareIndices[] = {0, 1, 2, 2, 3, 0};

class MeshDraw : public testing::Test {
  protected:
    void SetUp() override {
        shader.reset(buildMaterialShader());
        // The material can only be filled in here, because it needs the shader that has just been
        // built.
        material = Material(nullptr, shader.get(), glm::vec3(1.0f));
        useTestCamera(&camera);
        glEnable(GL_DEPTH_TEST);
    }
    void TearDown() override {
        // The camera is a member of the fixture, so its pointer is withdrawn before the fixture is
        // destroyed.
        useTestCamera(nullptr);
        glDisable(GL_DEPTH_TEST);
        glBindVertexArray(0);
        glUseProgram(0);
        shader->Delete();
    }

    // The layout has positions only. The shader's texture coordinate gets no array, which does not
    // matter because the material has no texture.
    std::unique_ptr<Mesh> square() {
        return std::make_unique<Mesh>(
            glm::vec3(0.0f), squareVertices, GLsizeiptr{sizeof squareVertices}, squareIndices,
            GLsizeiptr{sizeof squareIndices}, std::vector<int>{3}, material);
    }

    ScratchDir scratch;
    std::unique_ptr<Shader> shader;
    Material material;
    CameraController camera{OffscreenTarget::SIZE, OffscreenTarget::SIZE, glm::vec3(0.0f)};
};

GLint attribute(GLuint index, GLenum name) {
    GLint value = 0;
    glGetVertexAttribiv(index, name, &value);
    return value;
}

// GL returns the attribute's byte offset into its buffer in the form of a pointer; it is never
// followed.
std::uintptr_t attributeOffset(GLuint index) {
    void* pointer = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    return reinterpret_cast<std::uintptr_t>(pointer);
}

GLint boundName(GLenum binding) {
    GLint value = -1;
    glGetIntegerv(binding, &value);
    return value;
}

} // namespace

TEST(MeshLayout, StridesAndOffsetsReadBackFromTheVertexArray) {
    struct Case {
        std::vector<int> layout;
        GLint stride;
        std::vector<std::uintptr_t> offsets;
    };
    // Stride is the number of floats times 4, and each offset is the sum of the sizes before it: 3
    // + 3 + 2 floats give 32 bytes, with offsets 0, 12 and 24.
    const Case cases[] = {
        {{3, 3, 2}, 32, {0, 12, 24}},
        {{3, 3, 2, 2}, 40, {0, 12, 24, 32}},
    };
    // 40 floats are whole vertices in both layouts: five of 8 floats or four of 10.
    std::vector<GLfloat> vertices(40, 0.0f);
    std::vector<GLuint> indices = {0, 1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stride);
        Mesh mesh(glm::vec3(0.0f), vertices.data(), GLsizeiptr(vertices.size() * sizeof(GLfloat)),
                  indices.data(), GLsizeiptr(indices.size() * sizeof(GLuint)), c.layout,
                  Material());
        EXPECT_EQ(boundName(GL_VERTEX_ARRAY_BINDING), 0);
        EXPECT_EQ(boundName(GL_ARRAY_BUFFER_BINDING), 0);

        mesh.vao.Bind();
        // The vertex array remembers its element buffer. Had the constructor unbound that buffer
        // while the array was still bound, this would read 0 and indexed drawing would have no
        // indices.
        EXPECT_EQ(boundName(GL_ELEMENT_ARRAY_BUFFER_BINDING), GLint(mesh.ebo->ID));
        for (GLuint i = 0; i < c.layout.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(attribute(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
            EXPECT_EQ(attribute(i, GL_VERTEX_ATTRIB_ARRAY_SIZE), c.layout[i]);
            EXPECT_EQ(attribute(i, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT);
            EXPECT_EQ(attribute(i, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
            EXPECT_EQ(attribute(i, GL_VERTEX_ATTRIB_ARRAY_STRIDE), c.stride);
            EXPECT_EQ(attribute(i, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), GLint(mesh.vbo->ID));
            EXPECT_EQ(attributeOffset(i), c.offsets[i]);
        }
        // The location after the last entry must stay off, so no attribute is enabled beyond the
        // layout.
        EXPECT_EQ(attribute(GLuint(c.layout.size()), GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_FALSE);
        mesh.vao.Unbind();
    }
}

TEST(BuiltInShapes, TablesDescribeAUnitCubeAndPyramid) {
    // Face number -> the axis and sign of its plane: 0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y.
    const int axisOf[6] = {2, 2, 0, 0, 1, 1};
    const float signOf[6] = {0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f};
    for (int v = 0; v < 24; ++v) {
        // A cube vertex is six floats: x, y, z, face number, and two texture coordinates.
        const GLfloat* vertex = &CubeVertices[v * 6];
        int face = static_cast<int>(vertex[3]);
        // These must stop the test on failure, because face is used as an index into the two
        // tables above.
        ASSERT_GE(face, 0);
        ASSERT_LT(face, 6);
        // Compares with the first vertex of the same group of four: for v = 6 that is float 1 * 24
        // + 3 = 27.
        EXPECT_EQ(CubeVertices[(v / 4) * 24 + 3], vertex[3]) << "face number varies in a face";
        EXPECT_EQ(vertex[axisOf[face]], signOf[face]) << "vertex " << v;
    }
    // Each face shows the whole picture once: its four vertices are four distinct corners of
    // the face and carry the four corners of the unit texture square.
    const std::set<std::pair<float, float>> unitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int f = 0; f < 6; ++f) {
        // Sets drop duplicates, so a corner that appears twice leaves fewer than four entries.
        std::set<std::pair<float, float>> uvs;
        std::set<std::vector<float>> positions;
        for (int v = 4 * f; v < 4 * f + 4; ++v) {
            const GLfloat* vertex = &CubeVertices[v * 6];
            uvs.insert({vertex[4], vertex[5]});
            positions.insert({vertex[0], vertex[1], vertex[2]});
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_EQ(std::abs(vertex[axis]), 0.5f) << "vertex " << v;
            }
        }
        EXPECT_EQ(uvs, unitSquare) << "face group " << f;
        EXPECT_EQ(positions.size(), 4u) << "face group " << f;
    }
    for (int f = 0; f < 6; ++f) {
        // b is the face's first vertex. Face 2 starts at 8 and must list 8, 9, 10, 10, 11, 8.
        const GLuint b = 4 * f;
        const GLuint expected[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(CubeIndices[f * 6 + i], expected[i]);
        }
    }
    // A pyramid vertex is eight floats with y second. The apex is the fifth vertex, after the four
    // of the base.
    EXPECT_EQ(Pyramidvertices[4 * 8 + 1], 0.8f) << "apex height";
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(Pyramidvertices[v * 8 + 1], 0.0f) << "base on y = 0";
    }
}

TEST_F(MeshDraw, ShapesDrawTheirIndexListAsTrianglesOrAsLinesInWireframe) {
    struct Case {
        const char* name;
        std::unique_ptr<Mesh> mesh;
        GLsizei indices;
    };
    // The same index list is read in threes or in pairs: 36 indices make 12 triangles or 18 lines,
    // and 18 make 6 or 9.
    Case cases[] = {
        {"cube", std::make_unique<CubeMesh>(glm::vec3(0.0f), material), 36},
        {"pyramid", std::make_unique<PyramidMesh>(glm::vec3(0.0f), material), 18},
    };
    // Taken by reference because the unique_ptr makes a Case impossible to copy.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh->ebo->count, c.indices);

        camera.wireframe = false;
        EXPECT_EQ(primitivesDrawnBy([&] { c.mesh->Draw(); }), GLuint(c.indices / 3));
        camera.wireframe = true;
        EXPECT_EQ(primitivesDrawnBy([&] { c.mesh->Draw(); }), GLuint(c.indices / 2));
        // Without a camera there is no wireframe flag to read.
        useTestCamera(nullptr);
        EXPECT_EQ(primitivesDrawnBy([&] { c.mesh->Draw(); }), GLuint(c.indices / 3));
        // Put back for the next shape, whose wireframe draw needs the flag again.
        useTestCamera(&camera);
    }
}

TEST_F(MeshDraw, WireframeLeavesTheInsideOfASquareEmpty) {
    auto mesh = square();
    for (bool wireframe : {false, true}) {
        SCOPED_TRACE(wireframe);
        // A new target for each pass starts out cleared, so the filled square cannot show through
        // in the wireframe pass.
        OffscreenTarget target;
        camera.wireframe = wireframe;
        mesh->Draw();
        EXPECT_EQ(target.pixel(16, 16)[0], wireframe ? 0 : 255);
    }
}

TEST_F(MeshDraw, SetPositionReplacesAndDrawUploadsTheModelMatrix) {
    auto mesh = square();
    // Two calls tell replacing from adding up: accumulated moves would end at (5, 7, 9).
    mesh->setPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    mesh->setPosition(glm::vec3(4.0f, 5.0f, 6.0f));
    const glm::mat4 expected = glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(mesh->modelMatrix, expected);

    mesh->Draw();
    glm::mat4 uploaded(0.0f);
    glGetUniformfv(shader->ID, glGetUniformLocation(shader->ID, "model"), glm::value_ptr(uploaded));
    EXPECT_EQ(uploaded, expected);
    // Draw leaves its vertex array bound, which is why TearDown unbinds it.
    EXPECT_EQ(boundName(GL_VERTEX_ARRAY_BINDING), GLint(mesh->vao.ID));
}

TEST_F(MeshDraw, TransparentMeshesWriteNoDepthButRestoreTheMask) {
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        auto mesh = square();
        if (transparent) {
            mesh->setTransparent();
        }
        OffscreenTarget target;
        mesh->Draw();
        EXPECT_EQ(target.pixel(16, 16)[0], 255) << "drawn and depth-tested either way";
        // Clip-space z = 0 becomes depth 0.5 when written; otherwise the cleared 1.0 remains. The
        // tolerance allows for rounding in the 24-bit buffer.
        EXPECT_NEAR(target.depth(16, 16), transparent ? 1.0f : 0.5f, 1e-4);
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        // If the mask stayed off, later opaque meshes would write no depth and glClear would not
        // clear it.
        EXPECT_EQ(mask, GL_TRUE);
    }
}

TEST_F(MeshDraw, AMeshWithoutAShaderDrawsNothing) {
    Mesh mesh(glm::vec3(0.0f), squareVertices, sizeof squareVertices, squareIndices,
              sizeof squareIndices, {3}, Material());
    // No program is left over from earlier work, so nothing can be drawn with a borrowed one.
    glUseProgram(0);
    EXPECT_EQ(primitivesDrawnBy([&] { mesh.Draw(); }), 0u);
    // Draw must give up before it binds the vertex array.
    EXPECT_EQ(boundName(GL_VERTEX_ARRAY_BINDING), 0);
}

TEST_F(MeshDraw, DestroyedMeshesReleaseTheirBuffersAndVertexArray) {
    auto mesh = square();
    const GLuint vao = mesh->vao.ID;
    const GLuint vbo = mesh->vbo->ID;
    const GLuint ebo = mesh->ebo->ID;
    // Confirms that the names are live beforehand; otherwise the checks after the reset could pass
    // for names that never existed.
    ASSERT_TRUE(glIsVertexArray(vao));
    ASSERT_TRUE(glIsBuffer(vbo));
    ASSERT_TRUE(glIsBuffer(ebo));
    // Drawing first leaves the vertex array bound, so its release is tested in the state that a
    // draw leaves behind.
    mesh->Draw();

    mesh.reset();
    EXPECT_FALSE(glIsVertexArray(vao));
    EXPECT_FALSE(glIsBuffer(vbo));
    EXPECT_FALSE(glIsBuffer(ebo));
}
