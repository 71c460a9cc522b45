#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "meshing/DrawOrder.h"

// Appends the two diagonal quads of a plant cross standing on pos (the cell's lower corner),
// h high, showing atlas cell atlasOffset on both. Plain data: any thread, on its own buffers.
void addGrassCross(std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                   const glm::vec3& pos, const glm::vec2& atlasOffset, float h);

// A chunk's crosses by section of 16 blocks up, lowest first, and within each section by brick
// of 4 blocks a side: the runs of indices with the boxes around their quads (each run's bit in
// sections is its section's). Section i's bricks are bricks[brickRanges[i].first ... second).
struct PlantRuns {
    std::vector<SectionSpan> sections;
    std::vector<SectionSpan> bricks;
    std::vector<std::pair<std::size_t, std::size_t>> brickRanges;
    // Per brick, its cells holding a cross (bit x + 4 z + 16 y, counted from the brick's lower
    // corner) when its run is their quads two a cell in the order of those bits, so each cell's
    // twelve indices can be drawn on their own; 0 when not.
    std::vector<std::uint64_t> brickCells;
};

// Orders the quads of a cross index list (six indices a quad) by section and brick of their
// lowest corner, keeping their order within a brick, so the scene can leave out what is out of
// view or hidden; a list that is not whole quads is left as it is, with no runs. Plain data: any
// thread.
PlantRuns sortPlantsBySection(const std::vector<float>& vertices,
                              std::vector<std::uint32_t>& indices);

// Face codes of the packed vertices of a plant cross's quads (meshing/PackedVertex.h), from
// which the chunk shader knows the quad's plane: one block high, the texture coordinate (0 or 1
// per corner) running along the diagonal from the cell's (x, z) corner to its (x+1, z+1) one,
// or from its (x+1, z) corner to its (x, z+1) one. The shader draws only the part of such a
// quad where its tile has texels left, since the rest is dropped anyway.
constexpr std::uint8_t PLANT_RISING_CODE = 7;
constexpr std::uint8_t PLANT_FALLING_CODE = 8;

// Gives each quad of packed (PACKED_VERTEX_BYTES a vertex, packed from vertices) that is a
// plant cross's as addGrassCross with h 1 builds it its plane's code; other quads keep theirs.
void markPlantPlanes(const std::vector<float>& vertices, std::vector<std::uint8_t>& packed);
