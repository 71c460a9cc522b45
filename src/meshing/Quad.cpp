/*
 * Appends a quad through addShadedQuad with shade 1.0, so both write the same vertex layout and
 * index order.
 */
#include "meshing/Quad.h"

void addQuad(std::vector<float>& vertices, std::vector<std::uint32_t>& indices, const glm::vec3& v0,
             const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& v3, const glm::vec2& uv0,
             const glm::vec2& uv1, const glm::vec2& uv2, const glm::vec2& uv3,
             const glm::vec2& tile) {
    addShadedQuad(vertices, indices, v0, v1, v2, v3, uv0, uv1, uv2, uv3, 1.0f, tile);
}
