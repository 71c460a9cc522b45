#pragma once

#include <glm/vec3.hpp>

#include "render/Mesh.h"

// A chunk's mesh, drawn in two parts: the first solidCount indices sample tiles without empty
// texels and are drawn with solidMaterial (a program without discard, so hidden fragments are
// rejected before shading); the rest are cut-outs, drawn with the mesh's own material. The box
// lets the scene skip chunks out of view and draw the others nearest first. GLUT thread only.
class ChunkMesh : public Mesh {
  public:
    Material solidMaterial;
    GLsizei solidCount = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    ChunkMesh(GLfloat* vertices, GLsizeiptr vertSize, GLuint* indices, GLsizeiptr indSize,
              const std::vector<int>& layout, const Material& cutoutMaterial, const Material& solid,
              GLsizei solidIndices, const glm::vec3& low, const glm::vec3& high);

    void drawSolid();
    void drawCutouts();
    // Both parts, for callers that draw meshes one by one.
    void Draw() override;

  private:
    void drawRange(Material& with, GLsizei first, GLsizei count);
};
