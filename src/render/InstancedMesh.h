#pragma once

#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "render/Mesh.h"

// One shape drawn many times; per-instance matrix (locations 3-6), atlas offset (7) and face type
// (8). GLUT thread only.
class InstancedMesh : public Mesh {
  public:
    GLuint instanceVBO = 0;
    GLuint atlasVBO = 0;
    GLuint faceTypeVBO = 0;
    std::vector<glm::mat4> instanceMatrices;
    std::vector<glm::vec2> atlasOffsets;
    std::vector<int> faceTypes;
    int CHUNK_ID = -1;

    InstancedMesh(const glm::vec3& p, GLfloat* vertices, GLsizeiptr vertSize, GLuint* indices,
                  GLsizeiptr indSize, const std::vector<int>& layout, const Material& mater);
    ~InstancedMesh() override;

    void Draw() override;

    // Appends without uploading; call uploadInstances after a batch.
    void addInstance(const glm::vec3& pos, const glm::vec2& atlasOff, int faceType);
    // Moves the last instance into index (order is not kept) and uploads; an index past the end
    // is ignored.
    void removeInstance(std::size_t index);
    void uploadInstances();
    void clearInstances();
};
