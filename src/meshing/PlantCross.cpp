#include "meshing/PlantCross.h"

#include "meshing/Quad.h"

void addGrassCross(std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                   const glm::vec3& pos, const glm::vec2& atlasOffset, float h) {
    const glm::vec2 uv0(0.0f, 0.0f), uv1(1.0f, 0.0f), uv2(1.0f, 1.0f), uv3(0.0f, 1.0f);
    addQuad(vertices, indices, pos, pos + glm::vec3(1.0f, 0.0f, 1.0f),
            pos + glm::vec3(1.0f, h, 1.0f), pos + glm::vec3(0.0f, h, 0.0f), uv0, uv1, uv2, uv3,
            atlasOffset);
    addQuad(vertices, indices, pos + glm::vec3(1.0f, 0.0f, 0.0f), pos + glm::vec3(0.0f, 0.0f, 1.0f),
            pos + glm::vec3(0.0f, h, 1.0f), pos + glm::vec3(1.0f, h, 0.0f), uv0, uv1, uv2, uv3,
            atlasOffset);
}
