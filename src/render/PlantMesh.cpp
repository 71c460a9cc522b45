/*
 * Draws chosen parts of a chunk's plant crosses from one index buffer with a single multi-draw
 * call. drawRuns and drawCellsNearestFirst both turn their choice into counts and byte offsets,
 * joining neighbours, and pass them through drawPrepared to drawWith. Those ranges stay readable
 * until the next such call, so the same draw can be repeated with another material or filtered by
 * collectShown. The filtered indices go back in through keepIndices and are drawn by drawKept.
 */
#include "render/PlantMesh.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "characters/CameraController.h"
#include "render/ActiveCamera.h"
#include "render/VisibleQuads.h"

// The section and brick lists start empty; until sections is filled, Draw falls back to the base
// class.
PlantMesh::PlantMesh(const std::uint8_t* vertices, GLsizeiptr vertSize, GLuint* indices,
                     GLsizeiptr indSize, const glm::vec3& origin, const Material& cutoutMaterial,
                     const Material& solid, const glm::vec3& low, const glm::vec3& high)
    : ChunkMesh(vertices, vertSize, indices, indSize, origin, cutoutMaterial, solid, 0, low, high) {
}

void PlantMesh::drawRuns(const std::vector<const Span*>& runs) {
    // Cleared even when no run follows, so the recorded ranges describe this call and not an
    // earlier one.
    counts.clear();
    offsets.clear();
    for (const Span* run : runs) {
        const Span& span = *run;
        if (span.end <= span.first) {
            continue;
        }
        // Runs that meet are drawn as one.
        if (!counts.empty() &&
            reinterpret_cast<std::uintptr_t>(offsets.back()) + counts.back() * sizeof(GLuint) ==
                span.first * sizeof(GLuint)) {
            // Runs 0 to 24 and 24 to 60 meet at byte 96, so they become one range of 60 indices at
            // offset 0. Only the previous range is compared, which keeps the caller's order.
            counts.back() += span.end - span.first;
            continue;
        }
        counts.push_back(span.end - span.first);
        // With an element buffer bound, GL reads this pointer as a byte offset: index 24 is byte
        // 96.
        offsets.push_back(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(span.first) *
                                                        sizeof(GLuint)));
    }
    drawPrepared();
}

void PlantMesh::drawCellsNearestFirst(const std::vector<int>& brickNumbers, const glm::vec3& eye) {
    // Two quads of six indices each.
    constexpr GLsizei CELL_INDICES = 12;
    cellsToDraw.clear();
    for (const int b : brickNumbers) {
        const Span& brick = bricks[static_cast<std::size_t>(b)];
        // Rounds the box's low corner down to the grid of 4: 5.2 gives 4 and -0.5 gives -4.
        const glm::vec3 corner = 4.0f * glm::floor(brick.min / 4.0f);
        std::uint64_t cells = brickCells[static_cast<std::size_t>(b)];
        GLsizei first = brick.first;
        // Set bits are taken from the lowest up, and the brick's indices have to lie in that same
        // order, because first moves on by 12 for each set bit and not for empty cells.
        while (cells != 0) {
            const int bit = std::countr_zero(cells);
            cells &= cells - 1;
            // The bit number is x + 4z + 16y within the brick: bit 22 is x 2, y 1, z 1, with its
            // centre at corner + (2.5, 1.5, 1.5).
            const glm::vec3 centre =
                corner +
                glm::vec3(static_cast<float>(bit % 4), static_cast<float>(bit / 16),
                          static_cast<float>((bit / 4) % 4)) +
                glm::vec3(0.5f);
            cellsToDraw.push_back({glm::dot(centre - eye, centre - eye), first});
            first += CELL_INDICES;
        }
    }
    // Ties keep the bricks' order, so the same eye draws the same order.
    std::stable_sort(
        cellsToDraw.begin(), cellsToDraw.end(),
        [](const CellToDraw& a, const CellToDraw& b) { return a.distance2 < b.distance2; });
    counts.clear();
    offsets.clear();
    for (const CellToDraw& cell : cellsToDraw) {
        const auto offset =
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(cell.first) * sizeof(GLuint));
        // Cells are joined only if they are neighbours both in the sorted order and in the buffer,
        // so joining leaves the drawing order as sorted.
        if (!counts.empty() &&
            reinterpret_cast<std::uintptr_t>(offsets.back()) + counts.back() * sizeof(GLuint) ==
                reinterpret_cast<std::uintptr_t>(offset)) {
            counts.back() += CELL_INDICES;
            continue;
        }
        counts.push_back(CELL_INDICES);
        offsets.push_back(offset);
    }
    drawPrepared();
}

void PlantMesh::drawPrepared() {
    drawWith(material, counts, offsets);
}

void PlantMesh::drawWith(Material& with, const std::vector<GLsizei>& rangeCounts,
                         const std::vector<const void*>& rangeOffsets) {
    if (rangeCounts.empty() || with.shaderProgram == nullptr) {
        return;
    }
    // The material comes before the uniform below, which is written to the current program.
    useMaterial(with);
    CameraController* cam = getCam();
    const GLenum mode = cam != nullptr && cam->wireframe ? GL_LINES : GL_TRIANGLES;
    // Lines show a quad's own edges, so the wireframe keeps the whole quads.
    glUniform1i(glGetUniformLocation(with.shaderProgram->ID, "wholePlants"),
                mode == GL_LINES ? 1 : 0);
    vao.Bind();
    glMultiDrawElements(mode, rangeCounts.data(), GL_UNSIGNED_INT, rangeOffsets.data(),
                        static_cast<GLsizei>(rangeCounts.size()));
}

void PlantMesh::collectShown(const std::vector<GLsizei>& rangeCounts,
                             const std::vector<const void*>& rangeOffsets,
                             const std::vector<std::uint8_t>& shown,
                             std::vector<GLuint>& kept) const {
    for (std::size_t r = 0; r < rangeCounts.size() && r < rangeOffsets.size(); ++r) {
        // The stored pointer is turned back into the byte offset it stands for, to find the range
        // in this mesh's own index buffer.
        appendShownQuads(ebo->ID,
                         static_cast<GLintptr>(reinterpret_cast<std::uintptr_t>(rangeOffsets[r])),
                         rangeCounts[r], shown, kept);
    }
}

void PlantMesh::keepIndices(const std::vector<GLuint>& indices) {
    storeKeptIndices(indices);
}

void PlantMesh::drawKept(GLsizei first, GLsizei count) {
    if (count <= 0 || material.shaderProgram == nullptr) {
        return;
    }
    useMaterial(material);
    // Set again here because the uniform keeps its last value, which a wireframe draw leaves at 1.
    glUniform1i(glGetUniformLocation(material.shaderProgram->ID, "wholePlants"), 0);
    drawKeptIndices(first, count);
}

void PlantMesh::Draw() {
    // Without sections there are no runs to choose from, and drawRuns would draw nothing.
    if (sections.empty()) {
        ChunkMesh::Draw();
        return;
    }
    std::vector<const Span*> all;
    for (const Span& span : sections) {
        all.push_back(&span);
    }
    drawRuns(all);
}
