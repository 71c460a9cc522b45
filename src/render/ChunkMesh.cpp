#include "render/ChunkMesh.h"

#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "characters/CameraController.h"
#include "render/ActiveCamera.h"

ChunkMesh::ChunkMesh(GLfloat* vertices, GLsizeiptr vertSize, GLuint* indices, GLsizeiptr indSize,
                     const std::vector<int>& layout, const Material& cutoutMaterial,
                     const Material& solid, GLsizei solidIndices, const glm::vec3& low,
                     const glm::vec3& high)
    : Mesh(glm::vec3(0.0f), vertices, vertSize, indices, indSize, layout, cutoutMaterial),
      solidMaterial(solid), solidCount(solidIndices), boundsMin(low), boundsMax(high) {}

void ChunkMesh::drawSolid() {
    drawRange(solidMaterial, 0, solidCount);
}

void ChunkMesh::drawCutouts() {
    drawRange(material, solidCount, ebo->count - solidCount);
}

void ChunkMesh::Draw() {
    drawSolid();
    drawCutouts();
}

void ChunkMesh::drawRange(Material& with, GLsizei first, GLsizei count) {
    if (count <= 0 || with.shaderProgram == nullptr) {
        return;
    }
    with.apply();
    glUniformMatrix4fv(glGetUniformLocation(with.shaderProgram->ID, "model"), 1, GL_FALSE,
                       glm::value_ptr(modelMatrix));
    vao.Bind();
    CameraController* cam = getCam();
    const GLenum mode = cam != nullptr && cam->wireframe ? GL_LINES : GL_TRIANGLES;
    const auto offset = static_cast<std::uintptr_t>(first) * sizeof(GLuint);
    glDrawElements(mode, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
}
