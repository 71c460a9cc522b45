#pragma once

#include "render/Mesh.h"

// 5 vertices of (x, y, z, r, g, b, u, v): a unit square base on y = 0 and an apex 0.8 above.
extern GLfloat Pyramidvertices[40];
extern GLuint Pyramidindices[18];

class PyramidMesh : public Mesh {
  public:
    PyramidMesh(const glm::vec3& p, const Material& matDef);
    ~PyramidMesh() override = default;
};
