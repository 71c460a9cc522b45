#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// How a chunk's opaque faces are laid out for drawing. Plain data: any thread.

struct ChunkBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Reorders the quads of a mesher index list (six indices per quad: s, s+1, s+2, s+2, s+3, s)
// in place: quads whose tile has no empty texel first, then the cut-outs; returns how many
// indices the first group holds. Each quad is wound counter-clockwise seen from the side it
// faces, so back faces can be culled; a quad turned round is written
// s+1, s, s+2, s+2, s, s+3, which keeps its two triangles and, read as line pairs, its three
// segments. Vertices are not touched; quads of an unknown direction keep their winding.
// The solid quads are grouped by the face they show (0 ... 5, then those of an unknown one);
// faceStarts, when given, receives where each of the seven groups starts.
// faces holds each quad's direction (Chunk::faces); without it every quad is of an unknown one.
std::size_t arrangeQuads(const std::vector<float>& vertices, const std::vector<std::uint8_t>* faces,
                         std::vector<std::uint32_t>& indices,
                         const std::function<bool(const glm::vec2& tile)>& isCutout,
                         std::array<std::size_t, 7>* faceStarts = nullptr);

// The four planes that bound a chunk's column, in world units.
struct ColumnSides {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};

// A solid quad on the column's own side plane in the direction it faces (0 +z, 1 -z, 2 +x,
// 3 -x): where its six indices start, and the cells it lies on, counted from the column's corner
// along the side (x for the z sides, z for the x sides) and up, each as [first, end).
struct SideQuad {
    std::size_t first = 0;
    int along0 = 0;
    int along1 = 0;
    int up0 = 0;
    int up1 = 0;
    std::uint8_t sections = 0; // bit s: a block of section s shows it
};

// A run of at most 32 solid quads of one face, other than its side quads, that start in one
// section of 16 blocks up: [first, end) of the indices and the box around them, so the parts of a
// column out of view, turned away or hidden can be left out.
struct SectionSpan {
    std::size_t first = 0;
    std::size_t end = 0;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    // Bit s: the blocks of section s show some of the quads (a wall may reach up into the
    // sections above the one it starts in).
    std::uint8_t sections = 0;
    int key = 0; // which face and section, for building only
};

constexpr int SECTION_HEIGHT = 16;

struct QuadLayout {
    std::size_t solid = 0; // indices of solid tiles, which come first
    std::array<std::size_t, 7> faceStarts{};
    // Per face 0 ... 5, its quads before the side quads by section, lowest first, a section's
    // in one or more runs; together the spans of a face run from its start to its first side
    // quad.
    std::array<std::vector<SectionSpan>, 6> spans;
    // Per side, its side quads in drawing order: the last ones of that face's group.
    std::array<std::vector<SideQuad>, 4> sideQuads;
};

// arrangeQuads for a chunk's column: within each face's group the quads are ordered by the
// section their lowest corner is in, and the quads on the column's side plane come last, so the
// ones a neighbour's blocks hide can be left out of a draw.
QuadLayout arrangeChunkQuads(const std::vector<float>& vertices,
                             const std::vector<std::uint8_t>& faces,
                             std::vector<std::uint32_t>& indices,
                             const std::function<bool(const glm::vec2& tile)>& isCutout,
                             const ColumnSides& sides);

// The box around every vertex position (all zero for no vertices).
ChunkBounds boundsOf(const std::vector<float>& vertices);
