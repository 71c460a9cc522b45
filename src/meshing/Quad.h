#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// The chunk vertex: position, shade colour (r = g = b), texture coordinate in block units and
// the atlas cell, uploaded with the attribute layout {3, 3, 2, 2}.
constexpr int CHUNK_VERTEX_FLOATS = 10;

// Appends four vertices and the indices s, s+1, s+2, s+2, s+3, s (s = vertex count before).
// Plain data: any thread, on buffers that thread owns.
void addShadedQuad(std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                   const glm::vec3& v0, const glm::vec3& v1, const glm::vec3& v2,
                   const glm::vec3& v3, const glm::vec2& uv0, const glm::vec2& uv1,
                   const glm::vec2& uv2, const glm::vec2& uv3, float shade, const glm::vec2& tile);

// The same with full brightness, as plant crosses use.
void addQuad(std::vector<float>& vertices, std::vector<std::uint32_t>& indices, const glm::vec3& v0,
             const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& v3, const glm::vec2& uv0,
             const glm::vec2& uv1, const glm::vec2& uv2, const glm::vec2& uv3,
             const glm::vec2& tile);
