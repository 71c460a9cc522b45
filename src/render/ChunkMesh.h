#pragma once

#include <array>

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
    // Where the solid faces of each direction (0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y) start, then
    // those of no known direction, which run to solidCount. All zero: every solid face in the
    // last group, always drawn.
    std::array<GLsizei, 7> faceStart{};
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    ChunkMesh(GLfloat* vertices, GLsizeiptr vertSize, GLuint* indices, GLsizeiptr indSize,
              const std::vector<int>& layout, const Material& cutoutMaterial, const Material& solid,
              GLsizei solidIndices, const glm::vec3& low, const glm::vec3& high);

    // Skips the directions whose faces all turn their backs to eye (culling would drop every one
    // of them): a face's plane stays where it is under the curvature's bend, except for the top
    // and bottom faces, which are only skipped when k is 0. With all set nothing is skipped.
    void drawSolid(const glm::vec3& eye, float k, bool all);
    void drawCutouts();
    // Both parts, for callers that draw meshes one by one.
    void Draw() override;

  private:
    void drawRange(Material& with, GLsizei first, GLsizei count);
};
