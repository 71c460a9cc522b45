#pragma once

#include "render/Mesh.h"

// 24 vertices of (x, y, z, face, u, v), a unit cube centred on the origin.
extern GLfloat CubeVertices[144];
extern GLuint CubeIndices[36];

class CubeMesh : public Mesh {
  public:
    CubeMesh(const glm::vec3& p, const Material& matDef);
    ~CubeMesh() override = default;
};
