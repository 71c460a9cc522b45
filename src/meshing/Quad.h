#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// The chunk vertex: position, shade colour (r = g = b), texture coordinate in block units and
// the atlas cell. The upload packs it into eight bytes (meshing/PackedVertex.h).
constexpr int CHUNK_VERTEX_FLOATS = 10;

// Appends four vertices and the indices s, s+1, s+2, s+2, s+3, s (s = vertex count before).
// Plain data: any thread, on buffers that thread owns. Inline, as the mesher calls it for every
// face it emits.
inline void addShadedQuad(std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                          const glm::vec3& v0, const glm::vec3& v1, const glm::vec3& v2,
                          const glm::vec3& v3, const glm::vec2& uv0, const glm::vec2& uv1,
                          const glm::vec2& uv2, const glm::vec2& uv3, float shade,
                          const glm::vec2& tile) {
    const auto s = static_cast<std::uint32_t>(vertices.size() / CHUNK_VERTEX_FLOATS);
    const glm::vec3* corners[4] = {&v0, &v1, &v2, &v3};
    const glm::vec2* uvs[4] = {&uv0, &uv1, &uv2, &uv3};
    // One append per quad: the mesher emits hundreds of quads per chunk.
    float quadVertices[4 * CHUNK_VERTEX_FLOATS];
    for (int i = 0; i < 4; ++i) {
        float* v = quadVertices + i * CHUNK_VERTEX_FLOATS;
        v[0] = corners[i]->x;
        v[1] = corners[i]->y;
        v[2] = corners[i]->z;
        v[3] = v[4] = v[5] = shade;
        v[6] = uvs[i]->x;
        v[7] = uvs[i]->y;
        v[8] = tile.x;
        v[9] = tile.y;
    }
    vertices.insert(vertices.end(), std::begin(quadVertices), std::end(quadVertices));
    const std::uint32_t quad[6] = {s, s + 1, s + 2, s + 2, s + 3, s};
    indices.insert(indices.end(), quad, quad + 6);
}

// The same with full brightness, as plant crosses use.
void addQuad(std::vector<float>& vertices, std::vector<std::uint32_t>& indices, const glm::vec3& v0,
             const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& v3, const glm::vec2& uv0,
             const glm::vec2& uv1, const glm::vec2& uv2, const glm::vec2& uv3,
             const glm::vec2& tile);
