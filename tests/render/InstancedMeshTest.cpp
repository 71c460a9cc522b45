/*
 * Checks how InstancedMesh keeps its per-instance lists and GPU buffers in step. The fixture
 * builds a cube mesh with no instances; most tests add three distinct ones, change the set, and
 * compare both the lists and the byte sizes GL reports. Drawing is checked by counting primitives,
 * and destruction by asking GL whether the saved names still exist.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "GlFixtures.h"
#include "ScratchDir.h"
#include "render/InstancedMesh.h"
#include "render/primitives/CubeMesh.h"

namespace {

class Instances : public testing::Test {
  protected:
    void SetUp() override {
        shader.reset(buildMaterialShader());
        // The layout 3, 1, 2 is position, face number and texture coordinates. These take
        // locations 0 ... 2, so the per-instance attributes begin at 3.
        mesh = std::make_unique<InstancedMesh>(
            glm::vec3(0.0f), CubeVertices, GLsizeiptr{sizeof CubeVertices}, CubeIndices,
            GLsizeiptr{sizeof CubeIndices}, std::vector<int>{3, 1, 2},
            Material(nullptr, shader.get(), glm::vec3(1.0f)));
    }
    // The mesh is destroyed while the shader its material points to still exists. The program is
    // taken out of use before its deletion, because GL puts off deleting a program that is
    // current.
    void TearDown() override {
        mesh.reset();
        glBindVertexArray(0);
        glUseProgram(0);
        shader->Delete();
    }

    static GLint bufferSize(GLuint buffer) {
        GLint size = -1;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return size;
    }
    // Bytes in the order matrices, atlas offsets, face types; one instance takes 64, 8 and 4.
    std::vector<GLint> uploadedSizes() const {
        return {bufferSize(mesh->instanceVBO), bufferSize(mesh->atlasVBO),
                bufferSize(mesh->faceTypeVBO)};
    }
    // Position, atlas offset and face type differ between the three, so a list that falls out of
    // step with the others shows up.
    void addABC() {
        mesh->addInstance(A, {1, 1}, 1);
        mesh->addInstance(B, {2, 2}, 2);
        mesh->addInstance(C, {3, 3}, 3);
        mesh->uploadInstances();
    }
    static glm::mat4 at(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

    const glm::vec3 A{1, 0, 0};
    const glm::vec3 B{0, 2, 0};
    const glm::vec3 C{0, 0, 3};
    ScratchDir scratch;
    std::unique_ptr<Shader> shader;
    std::unique_ptr<InstancedMesh> mesh;
};

// Reads from the bound vertex array, so the caller must bind the right one first.
GLint attribute(GLuint index, GLenum name) {
    GLint value = 0;
    glGetVertexAttribiv(index, name, &value);
    return value;
}

} // namespace

TEST_F(Instances, PerInstanceAttributesAdvanceOncePerInstance) {
    struct Case {
        GLuint location;
        GLuint buffer;
        GLint size;
        GLint stride;
        std::uintptr_t offset;
        GLint integer;
    };
    // A mat4 attribute takes one location for each column: 3 ... 6 start at bytes 0, 16, 32 and 48
    // of a 64-byte matrix. The face type is the only attribute passed as an integer, without
    // conversion to float.
    const Case cases[] = {
        {3, mesh->instanceVBO, 4, 64, 0, GL_FALSE},  {4, mesh->instanceVBO, 4, 64, 16, GL_FALSE},
        {5, mesh->instanceVBO, 4, 64, 32, GL_FALSE}, {6, mesh->instanceVBO, 4, 64, 48, GL_FALSE},
        {7, mesh->atlasVBO, 2, 8, 0, GL_FALSE},      {8, mesh->faceTypeVBO, 1, 4, 0, GL_TRUE},
    };
    mesh->vao.Bind();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(attribute(c.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
        // A divisor of 1 moves the attribute on once per instance; with 0 it would advance with
        // each vertex.
        EXPECT_EQ(attribute(c.location, GL_VERTEX_ATTRIB_ARRAY_DIVISOR), 1);
        EXPECT_EQ(attribute(c.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), GLint(c.buffer));
        EXPECT_EQ(attribute(c.location, GL_VERTEX_ATTRIB_ARRAY_SIZE), c.size);
        EXPECT_EQ(attribute(c.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), c.stride);
        EXPECT_EQ(attribute(c.location, GL_VERTEX_ATTRIB_ARRAY_INTEGER), c.integer);
        void* pointer = nullptr;
        glGetVertexAttribPointerv(c.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), c.offset);
    }
    mesh->vao.Unbind();
    EXPECT_EQ(mesh->CHUNK_ID, -1);
}

TEST_F(Instances, RemovingTheFirstMovesTheLastIntoItsPlace) {
    addABC();
    EXPECT_EQ(uploadedSizes(), (std::vector<GLint>{3 * 64, 3 * 8, 3 * 4}));

    // The last instance fills the gap, so A, B, C becomes C, B. C's index changes from 2 to 0, and
    // an index kept from before the removal may now mean another instance.
    mesh->removeInstance(0);
    EXPECT_EQ(mesh->instanceMatrices, (std::vector<glm::mat4>{at(C), at(B)}));
    EXPECT_EQ(mesh->atlasOffsets, (std::vector<glm::vec2>{{3, 3}, {2, 2}}));
    EXPECT_EQ(mesh->faceTypes, (std::vector<int>{3, 2}));
    // No uploadInstances call is made here: removeInstance itself brings the buffers up to date.
    EXPECT_EQ(uploadedSizes(), (std::vector<GLint>{2 * 64, 2 * 8, 2 * 4}));
}

TEST_F(Instances, RemovingPastTheEndIsIgnored) {
    addABC();
    // 3 is the first index past the end. SIZE_MAX catches a bounds check written as index + 1 <=
    // size, where the sum would wrap to 0 and pass.
    mesh->removeInstance(3);
    mesh->removeInstance(SIZE_MAX);
    EXPECT_EQ(mesh->instanceMatrices, (std::vector<glm::mat4>{at(A), at(B), at(C)}));
    EXPECT_EQ(mesh->faceTypes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(uploadedSizes(), (std::vector<GLint>{3 * 64, 3 * 8, 3 * 4}));
}

TEST_F(Instances, DrawIssuesEveryInstanceAndNothingOnceCleared) {
    addABC();
    // The cube's 36 indices make 12 triangles for each instance.
    EXPECT_EQ(primitivesDrawnBy([&] { mesh->Draw(); }), 3u * 12u);

    mesh->clearInstances();
    EXPECT_TRUE(mesh->instanceMatrices.empty());
    EXPECT_TRUE(mesh->atlasOffsets.empty());
    EXPECT_TRUE(mesh->faceTypes.empty());
    EXPECT_EQ(uploadedSizes(), (std::vector<GLint>{0, 0, 0}));
    EXPECT_EQ(primitivesDrawnBy([&] { mesh->Draw(); }), 0u);
}

TEST_F(Instances, DestroyingReleasesThePerInstanceBuffersToo) {
    addABC();
    // The names are copied out first, since the mesh can no longer be asked once it is reset.
    const std::vector<GLuint> buffers = {mesh->instanceVBO, mesh->atlasVBO, mesh->faceTypeVBO,
                                         mesh->vbo->ID, mesh->ebo->ID};
    const GLuint vao = mesh->vao.ID;
    mesh.reset();
    for (GLuint buffer : buffers) {
        EXPECT_FALSE(glIsBuffer(buffer)) << buffer;
    }
    EXPECT_FALSE(glIsVertexArray(vao));
}
