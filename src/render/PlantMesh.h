#pragma once

#include <vector>

#include "render/ChunkMesh.h"

// A chunk's plant crosses: every quad a cut-out, seen from both sides, drawn with the mesh's
// own material. Its quads run by section of 16 blocks up, each run with the box around its
// crosses and its section's bit, so the scene draws only the sections it finds in sight.
// GLUT thread only.
class PlantMesh : public ChunkMesh {
  public:
    std::vector<Span> sections;

    PlantMesh(const std::uint8_t* vertices, GLsizeiptr vertSize, GLuint* indices,
              GLsizeiptr indSize, const glm::vec3& origin, const Material& cutoutMaterial,
              const Material& solid, const glm::vec3& low, const glm::vec3& high);

    // Draws the given entries of sections, in that order, in one call.
    void drawSections(const std::vector<int>& which);
    // Every quad; the same as drawSections with every section.
    void Draw() override;

  private:
    std::vector<GLsizei> counts;
    std::vector<const void*> offsets;
};
