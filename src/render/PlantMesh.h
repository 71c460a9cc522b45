#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "render/ChunkMesh.h"

// A chunk's plant crosses: every quad a cut-out, seen from both sides, drawn with the mesh's
// own material. Its quads run by section of 16 blocks up and, within a section, by brick of 4
// blocks a side, each run with the box around its crosses and its section's bit, so the scene
// draws only the runs it finds in sight. GLUT thread only.
class PlantMesh : public ChunkMesh {
  public:
    std::vector<Span> sections;
    std::vector<Span> bricks;
    // Per section, its bricks: [first, second) of bricks.
    std::vector<std::pair<int, int>> brickRanges;
    // Per brick, its cells with a cross when each cell's quads can be drawn on their own
    // (meshing/PlantCross.h); 0 when the brick goes whole.
    std::vector<std::uint64_t> brickCells;

    PlantMesh(const std::uint8_t* vertices, GLsizeiptr vertSize, GLuint* indices,
              GLsizeiptr indSize, const glm::vec3& origin, const Material& cutoutMaterial,
              const Material& solid, const glm::vec3& low, const glm::vec3& high);

    // Draws the given runs (of sections or bricks), in that order, in one call.
    void drawRuns(const std::vector<const Span*>& runs);
    // Draws the crosses of the given bricks (each with cells) cell by cell, the cell nearest the
    // eye first, in one call: near the eye they cover the screen many times over, and a
    // fragment behind one drawn before is dropped before it is shaded.
    void drawCellsNearestFirst(const std::vector<int>& brickNumbers, const glm::vec3& eye);
    // Every quad; the same as drawRuns with every section.
    void Draw() override;

    // The index ranges of the last drawRuns or drawCellsNearestFirst.
    const std::vector<GLsizei>& drawnCounts() const { return counts; }
    const std::vector<const void*>& drawnOffsets() const { return offsets; }
    // Draws the given ranges with another program (whose model and wholePlants it sets).
    void drawWith(Material& with, const std::vector<GLsizei>& rangeCounts,
                  const std::vector<const void*>& rangeOffsets);
    // Appends to kept the indices of the quads in the given ranges that shown marks (by quad
    // number: every quad owns four vertices), in their order.
    void collectShown(const std::vector<GLsizei>& rangeCounts,
                      const std::vector<const void*>& rangeOffsets,
                      const std::vector<std::uint8_t>& shown, std::vector<GLuint>& kept) const;
    // Makes indices the buffer drawKept draws from.
    void keepIndices(const std::vector<GLuint>& indices);
    // Draws count indices from first of the kept buffer with the mesh's own material.
    void drawKept(GLsizei first, GLsizei count);

  private:
    std::vector<GLsizei> counts;
    std::vector<const void*> offsets;
    struct CellToDraw {
        float distance2;
        GLsizei first;
    };
    std::vector<CellToDraw> cellsToDraw;

    // Draws what counts and offsets hold.
    void drawPrepared();
};
