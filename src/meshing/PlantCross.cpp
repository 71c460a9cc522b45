#include "meshing/PlantCross.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>

#include "meshing/PackedVertex.h"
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

std::vector<SectionSpan> sortPlantsBySection(const std::vector<float>& vertices,
                                             std::vector<std::uint32_t>& indices) {
    constexpr int SECTIONS = 8;
    constexpr std::size_t QUAD = 6;
    if (indices.size() % QUAD != 0) {
        return {};
    }
    const std::size_t quads = indices.size() / QUAD;
    const std::size_t vertexCount = vertices.size() / CHUNK_VERTEX_FLOATS;
    std::vector<std::uint8_t> sectionOf(quads, 0);
    std::array<std::size_t, SECTIONS> counts{};
    std::array<glm::vec3, SECTIONS> lo;
    std::array<glm::vec3, SECTIONS> hi;
    lo.fill(glm::vec3(INFINITY));
    hi.fill(glm::vec3(-INFINITY));
    for (std::size_t q = 0; q < quads; ++q) {
        glm::vec3 qlo(INFINITY);
        glm::vec3 qhi(-INFINITY);
        for (std::size_t i = 0; i < QUAD; ++i) {
            const std::uint32_t v = indices[q * QUAD + i];
            if (v >= vertexCount) {
                continue;
            }
            const float* p = vertices.data() + static_cast<std::size_t>(v) * CHUNK_VERTEX_FLOATS;
            qlo = glm::min(qlo, glm::vec3(p[0], p[1], p[2]));
            qhi = glm::max(qhi, glm::vec3(p[0], p[1], p[2]));
        }
        const int s =
            std::isfinite(qlo.y)
                ? std::clamp(static_cast<int>(std::floor(qlo.y)) / SECTION_HEIGHT, 0, SECTIONS - 1)
                : 0;
        sectionOf[q] = static_cast<std::uint8_t>(s);
        ++counts[s];
        if (std::isfinite(qlo.y)) {
            lo[s] = glm::min(lo[s], qlo);
            hi[s] = glm::max(hi[s], qhi);
        }
    }
    std::array<std::size_t, SECTIONS> next{};
    std::vector<SectionSpan> spans;
    std::size_t start = 0;
    for (int s = 0; s < SECTIONS; ++s) {
        next[s] = start;
        if (counts[s] > 0) {
            SectionSpan span;
            span.first = start * QUAD;
            span.end = (start + counts[s]) * QUAD;
            span.min = std::isfinite(lo[s].x) ? lo[s] : glm::vec3(0.0f);
            span.max = std::isfinite(hi[s].x) ? hi[s] : glm::vec3(0.0f);
            span.sections = static_cast<std::uint8_t>(1u << s);
            span.key = s;
            spans.push_back(span);
        }
        start += counts[s];
    }
    std::vector<std::uint32_t> sorted(quads * QUAD);
    for (std::size_t q = 0; q < quads; ++q) {
        std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(q * QUAD), QUAD,
                    sorted.begin() + static_cast<std::ptrdiff_t>(next[sectionOf[q]]++ * QUAD));
    }
    indices = std::move(sorted);
    return spans;
}

void markPlantPlanes(const std::vector<float>& vertices, std::vector<std::uint8_t>& packed) {
    const std::size_t quads = vertices.size() / (4 * CHUNK_VERTEX_FLOATS);
    if (packed.size() != quads * 4 * PACKED_VERTEX_BYTES) {
        return;
    }
    constexpr float UVS[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t q = 0; q < quads; ++q) {
        const float* v = vertices.data() + q * 4 * CHUNK_VERTEX_FLOATS;
        const auto corner = [&](int c) {
            const float* p = v + c * CHUNK_VERTEX_FLOATS;
            return glm::vec3(p[0], p[1], p[2]);
        };
        const glm::vec3 along = corner(1) - corner(0);
        bool plant = (along == glm::vec3(1, 0, 1) || along == glm::vec3(-1, 0, 1)) &&
                     corner(3) - corner(0) == glm::vec3(0, 1, 0) &&
                     corner(2) - corner(1) == glm::vec3(0, 1, 0);
        for (int c = 0; c < 4 && plant; ++c) {
            const float* p = v + c * CHUNK_VERTEX_FLOATS;
            plant = p[6] == UVS[c][0] && p[7] == UVS[c][1];
        }
        if (!plant) {
            continue;
        }
        const std::uint8_t code = along.x > 0 ? PLANT_RISING_CODE : PLANT_FALLING_CODE;
        for (int c = 0; c < 4; ++c) {
            packed[(q * 4 + c) * PACKED_VERTEX_BYTES + 3] = code;
        }
    }
}
