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

void ChunkMesh::drawSolid(const glm::vec3& eye, float k, bool all) {
    const bool away[7] = {
        eye.z <= boundsMin.z,
        eye.z >= boundsMax.z,
        eye.x <= boundsMin.x,
        eye.x >= boundsMax.x,
        k == 0.0f && eye.y >= boundsMax.y,
        k == 0.0f && eye.y <= boundsMin.y,
        false,
    };
    // Neighbouring groups that are drawn go out in one call.
    GLsizei first = 0;
    GLsizei count = 0;
    for (int g = 0; g < 7; ++g) {
        const GLsizei end = g < 6 ? faceStart[g + 1] : solidCount;
        if (!all && away[g]) {
            drawRange(solidMaterial, first, count);
            first = end;
            count = 0;
        } else {
            count = end - first;
        }
    }
    drawRange(solidMaterial, first, count);
}

void ChunkMesh::drawCutouts() {
    drawRange(material, solidCount, ebo->count - solidCount);
}

void ChunkMesh::Draw() {
    drawSolid(glm::vec3(0.0f), 0.0f, true);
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
