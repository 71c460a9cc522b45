/*
 * Draws one mesh many times in a single call, with a matrix, an atlas offset and a face type for
 * each copy. Three parallel vectors hold the copies, and three GL buffers receive them in
 * uploadInstances. Draw takes its count from the vectors, so a batch of addInstance calls needs an
 * upload before the next draw.
 */
#include "render/InstancedMesh.h"

#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Per-instance attributes start after the three per-vertex ones.
constexpr GLuint MATRIX_LOCATION = 3;
// A mat4 attribute takes one location per column, here 3 to 6, so the next free one is 7.
constexpr GLuint ATLAS_LOCATION = 7;
constexpr GLuint FACE_TYPE_LOCATION = 8;

void* byteOffset(std::uintptr_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// Leaves the new buffer bound, because the attribute pointer call that follows captures whatever
// GL_ARRAY_BUFFER is bound.
GLuint newDynamicBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    glBindBuffer(GL_ARRAY_BUFFER, id);
    glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_DYNAMIC_DRAW);
    return id;
}

template <typename T> void replaceContents(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 GL_DYNAMIC_DRAW);
}

} // namespace

InstancedMesh::InstancedMesh(const glm::vec3& p, GLfloat* vertices, GLsizeiptr vertSize,
                             GLuint* indices, GLsizeiptr indSize, const std::vector<int>& layout,
                             const Material& mater)
    : Mesh(p, vertices, vertSize, indices, indSize, layout, mater) {
    vao.Bind();

    instanceVBO = newDynamicBuffer();
    // Column c starts 16 * c bytes into the matrix: column 2 is location 5 at byte 32. Divisor 1
    // advances the attribute once per copy instead of once per vertex.
    for (GLuint c = 0; c < 4; ++c) {
        GLuint location = MATRIX_LOCATION + c;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              byteOffset(c * sizeof(glm::vec4)));
        glVertexAttribDivisor(location, 1);
    }

    atlasVBO = newDynamicBuffer();
    glEnableVertexAttribArray(ATLAS_LOCATION);
    glVertexAttribPointer(ATLAS_LOCATION, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), byteOffset(0));
    glVertexAttribDivisor(ATLAS_LOCATION, 1);

    faceTypeVBO = newDynamicBuffer();
    glEnableVertexAttribArray(FACE_TYPE_LOCATION);
    glVertexAttribIPointer(FACE_TYPE_LOCATION, 1, GL_INT, sizeof(int), byteOffset(0));
    glVertexAttribDivisor(FACE_TYPE_LOCATION, 1);

    vao.Unbind();
}

InstancedMesh::~InstancedMesh() {
    glDeleteBuffers(1, &instanceVBO);
    glDeleteBuffers(1, &atlasVBO);
    glDeleteBuffers(1, &faceTypeVBO);
}

void InstancedMesh::Draw() {
    material.apply();
    vao.Bind();
    glDrawElementsInstanced(GL_TRIANGLES, ebo->count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instanceMatrices.size()));
}

void InstancedMesh::addInstance(const glm::vec3& pos, const glm::vec2& atlasOff, int faceType) {
    instanceMatrices.push_back(glm::translate(glm::mat4(1.0f), pos));
    faceTypes.push_back(faceType);
    atlasOffsets.push_back(atlasOff);
}

void InstancedMesh::removeInstance(std::size_t index) {
    if (index >= instanceMatrices.size()) {
        return;
    }
    // Entry i of each vector describes the same copy, so all three change together. Removing index
    // 1 of 5 puts entry 4 in slot 1 and shortens each vector to 4.
    instanceMatrices[index] = instanceMatrices.back();
    atlasOffsets[index] = atlasOffsets.back();
    faceTypes[index] = faceTypes.back();
    instanceMatrices.pop_back();
    atlasOffsets.pop_back();
    faceTypes.pop_back();
    uploadInstances();
}

void InstancedMesh::uploadInstances() {
    vao.Bind();
    replaceContents(instanceVBO, instanceMatrices);
    replaceContents(atlasVBO, atlasOffsets);
    replaceContents(faceTypeVBO, faceTypes);
}

void InstancedMesh::clearInstances() {
    instanceMatrices.clear();
    atlasOffsets.clear();
    faceTypes.clear();
    uploadInstances();
}
