#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "meshing/DrawOrder.h"

// Appends the two diagonal quads of a plant cross standing on pos (the cell's lower corner),
// h high, showing atlas cell atlasOffset on both. Plain data: any thread, on its own buffers.
void addGrassCross(std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                   const glm::vec3& pos, const glm::vec2& atlasOffset, float h);

// Orders the quads of a cross index list (six indices a quad) by the section of 16 blocks up
// their lowest corner is in, lowest first, keeping their order within a section, and returns
// each section's run with the box around its quads and its bit in sections, so the scene can
// leave out the sections out of view or hidden. Plain data: any thread.
std::vector<SectionSpan> sortPlantsBySection(const std::vector<float>& vertices,
                                             std::vector<std::uint32_t>& indices);
