#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Appends the two diagonal quads of a plant cross standing on pos (the cell's lower corner),
// h high, showing atlas cell atlasOffset on both. Plain data: any thread, on its own buffers.
void addGrassCross(std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                   const glm::vec3& pos, const glm::vec2& atlasOffset, float h);
