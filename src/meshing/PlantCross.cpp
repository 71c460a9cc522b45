/*
 * Builds plants as two crossed upright quads, then prepares their mesh for drawing. The index list
 * is regrouped into sections and, within these, bricks of 4 blocks a side, with a box for each so
 * that parts can be drawn separately. Apart from that, packed vertices of full-height crosses get
 * a code for the diagonal they stand on. Sorting moves only indices, so marking, which walks the
 * vertices four at a time, does not depend on it.
 */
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
    // The other diagonal, from +x to +z. Both quads span the same box, so sortPlantsBySection
    // finds the same cell for the two.
    addQuad(vertices, indices, pos + glm::vec3(1.0f, 0.0f, 0.0f), pos + glm::vec3(0.0f, 0.0f, 1.0f),
            pos + glm::vec3(0.0f, h, 1.0f), pos + glm::vec3(1.0f, h, 0.0f), uv0, uv1, uv2, uv3,
            atlasOffset);
}

// A stable counting sort: the first pass finds each quad's key, box and count, the second turns
// counts into start slots and spans, the third copies the quads over. A list that is not whole
// quads is left as it is and gives empty runs.
PlantRuns sortPlantsBySection(const std::vector<float>& vertices,
                              std::vector<std::uint32_t>& indices) {
    constexpr int SECTIONS = 8;
    constexpr int BRICKS = 64; // per section: 4 x 4 x 4 bricks of 4 blocks a side
    constexpr int KEYS = SECTIONS * BRICKS;
    constexpr std::size_t QUAD = 6;
    if (indices.size() % QUAD != 0) {
        return {};
    }
    const std::size_t quads = indices.size() / QUAD;
    const std::size_t vertexCount = vertices.size() / CHUNK_VERTEX_FLOATS;
    std::vector<std::uint16_t> keyOf(quads, 0);
    std::vector<std::size_t> counts(KEYS, 0);
    std::vector<glm::vec3> lo(KEYS, glm::vec3(INFINITY));
    std::vector<glm::vec3> hi(KEYS, glm::vec3(-INFINITY));
    // Per brick, its cells with a cross, while its quads come two a cell in cell order.
    std::vector<std::uint64_t> cells(KEYS, 0);
    std::vector<int> lastCell(KEYS, -1);
    std::vector<bool> inCellOrder(KEYS, true);
    // Folds a world coordinate into 0 ... size-1. The remainder of a negative number is negative
    // in C++, hence the correction: -3 with size 16 gives 13.
    const auto cell = [](float at, int size) {
        const int c = static_cast<int>(std::floor(at)) % size;
        return c < 0 ? c + size : c;
    };
    for (std::size_t q = 0; q < quads; ++q) {
        glm::vec3 qlo(INFINITY);
        glm::vec3 qhi(-INFINITY);
        for (std::size_t i = 0; i < QUAD; ++i) {
            const std::uint32_t v = indices[q * QUAD + i];
            // Indices past the vertices are skipped. A quad with none left keeps an infinite box,
            // gets key 0 and widens no box, but is still counted, so the sorted list keeps its
            // length.
            if (v >= vertexCount) {
                continue;
            }
            const float* p = vertices.data() + static_cast<std::size_t>(v) * CHUNK_VERTEX_FLOATS;
            qlo = glm::min(qlo, glm::vec3(p[0], p[1], p[2]));
            qhi = glm::max(qhi, glm::vec3(p[0], p[1], p[2]));
        }
        int key = 0;
        if (std::isfinite(qlo.y)) {
            const int y =
                std::clamp(static_cast<int>(std::floor(qlo.y)), 0, SECTIONS * SECTION_HEIGHT - 1);
            // A quad with its lowest corner at (-3, 37, 6) has brick 3 + 4 * 1 + 16 * 1 = 23 and,
            // in section 2, key 2 * 64 + 23 = 151.
            const int brick = cell(qlo.x, SECTION_HEIGHT) / 4 + 4 * ((y % SECTION_HEIGHT) / 4) +
                              16 * (cell(qlo.z, SECTION_HEIGHT) / 4);
            key = (y / SECTION_HEIGHT) * BRICKS + brick;
            lo[key] = glm::min(lo[key], qlo);
            hi[key] = glm::max(hi[key], qhi);
            // The bit of the cell within its brick, x fastest, then z, then y. The corner (-3, 37,
            // 6) gives 1 + 4 * 2 + 16 * 1 = 25.
            const int inBrick = cell(qlo.x, 4) + 4 * cell(qlo.z, 4) + 16 * (y % 4);
            const bool second = (counts[key] % 2) == 1;
            // The first quad of a pair must open a higher cell than the last one, the second must
            // stay in it. While this holds, the n-th set bit of cells, from 0, owns the brick's
            // quads 2n and 2n + 1.
            if (second ? inBrick != lastCell[key] : inBrick <= lastCell[key]) {
                inCellOrder[key] = false;
            }
            lastCell[key] = inBrick;
            cells[key] |= std::uint64_t(1) << inBrick;
        } else {
            inCellOrder[key] = false;
        }
        keyOf[q] = static_cast<std::uint16_t>(key);
        ++counts[key];
    }
    const auto spanOf = [&](std::size_t start, std::size_t count, glm::vec3 min, glm::vec3 max,
                            int section) {
        SectionSpan span;
        span.first = start * QUAD;
        span.end = (start + count) * QUAD;
        span.min = std::isfinite(min.x) ? min : glm::vec3(0.0f);
        span.max = std::isfinite(max.x) ? max : glm::vec3(0.0f);
        span.sections = static_cast<std::uint8_t>(1u << section);
        span.key = section;
        return span;
    };
    PlantRuns runs;
    std::vector<std::size_t> next(KEYS, 0);
    std::size_t start = 0;
    for (int s = 0; s < SECTIONS; ++s) {
        const std::size_t sectionStart = start;
        glm::vec3 sectionLo(INFINITY);
        glm::vec3 sectionHi(-INFINITY);
        const std::size_t bricksBefore = runs.bricks.size();
        for (int b = 0; b < BRICKS; ++b) {
            const int key = s * BRICKS + b;
            next[key] = start;
            if (counts[key] == 0) {
                continue;
            }
            runs.bricks.push_back(spanOf(start, counts[key], lo[key], hi[key], s));
            // A mask of 0 says the cells cannot be matched to quads, because the order broke or a
            // cell lacks its second quad.
            runs.brickCells.push_back(inCellOrder[key] && counts[key] % 2 == 0 ? cells[key] : 0);
            sectionLo = glm::min(sectionLo, lo[key]);
            sectionHi = glm::max(sectionHi, hi[key]);
            start += counts[key];
        }
        // Empty sections add nothing, so sections and brickRanges stay parallel but are not
        // indexed by section number; the span's key holds that.
        if (start > sectionStart) {
            runs.sections.push_back(
                spanOf(sectionStart, start - sectionStart, sectionLo, sectionHi, s));
            runs.brickRanges.push_back({bricksBefore, runs.bricks.size()});
        }
    }
    std::vector<std::uint32_t> sorted(quads * QUAD);
    for (std::size_t q = 0; q < quads; ++q) {
        // Taking slots in input order keeps the quads of a brick in their old order, on which the
        // cell masks rely.
        std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(q * QUAD), QUAD,
                    sorted.begin() + static_cast<std::ptrdiff_t>(next[keyOf[q]]++ * QUAD));
    }
    indices = std::move(sorted);
    return runs;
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
        // Exact comparison works for corners on whole coordinates. Only crosses one block high
        // match; one with h = 0.5 keeps the code it has.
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
            // Byte 3 of a packed vertex is its face code, which all four corners must share.
            packed[(q * 4 + c) * PACKED_VERTEX_BYTES + 3] = code;
        }
    }
}
