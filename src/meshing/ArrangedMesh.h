#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "meshing/DrawOrder.h"

class Chunk;

// One of a chunk's meshes as the GPU takes it: packed vertices from the column's corner, the
// indices in drawing order and where each group of them runs, and the box around it. Arranging
// and packing cost about half a millisecond a chunk, so the worker does it right after meshing
// and the main thread only copies bytes. Plain data: any thread.
struct ArrangedBuffers {
    std::vector<std::uint8_t> packed;
    std::vector<std::uint32_t> drawn;
    QuadLayout layout;
    ChunkBounds bounds;
    // Plant crosses only: their runs by section of 16 blocks up and by brick of 4 blocks
    // (sortPlantsBySection); section i's bricks are bricks[brickRanges[i]].
    std::vector<SectionSpan> sections;
    std::vector<SectionSpan> bricks;
    std::vector<std::pair<std::size_t, std::size_t>> brickRanges;
    std::vector<std::uint64_t> brickCells; // per brick, as PlantRuns has them
};

// Both of a chunk's meshes: the faces of blocks and the plant crosses.
struct ArrangedMesh {
    ArrangedBuffers opaque;
    ArrangedBuffers crosses;
};

using CutoutTest = std::function<bool(const glm::vec2& tile)>;

// The mesher's buffers in drawing order. With faces and column the quads are laid out by
// arrangeChunkQuads (solid tiles first, by face, section and side); without them (crosses) they
// keep their order and count as cut-outs.
ArrangedBuffers arrangeBuffers(const std::vector<float>& vertices,
                               const std::vector<std::uint32_t>& indices,
                               const std::vector<std::uint8_t>* faces, const ColumnSides* column,
                               const glm::vec3& origin, const CutoutTest& isCutout);
// Both meshes of a meshed chunk, from its CPU buffers.
ArrangedMesh arrangeChunkMesh(const Chunk& chunk, const CutoutTest& isCutout);
// The corner of a chunk's column, which its packed vertices count from.
glm::vec3 columnOrigin(const Chunk& chunk);
