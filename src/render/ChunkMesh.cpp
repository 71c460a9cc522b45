/*
 * Draws a chunk from one index buffer, solid faces first and cut-outs after them, choosing which
 * index ranges to submit. drawSolid gathers the ranges that survive the facing, view, section and
 * side tests and leaves them in solidRanges, which redrawSolid and keepShown then use, so both
 * depend on the last drawSolid. keepShown narrows those ranges to the marked quads in a second
 * index buffer, and drawShown draws that buffer for the picture it was kept for. Changes to sides,
 * and meshes made or deleted, advance a counter shared by all chunk meshes.
 */
#include "render/ChunkMesh.h"

#include <cstdint>

#include <glm/common.hpp>

#include <glm/gtc/type_ptr.hpp>

#include "characters/CameraController.h"
#include "render/ActiveCamera.h"
#include "render/VisibleQuads.h"

namespace {
std::uint64_t changeCount = 0;
} // namespace

// The base class takes float vertices, so the packed bytes go through a cast; the integer
// attributes set below are what give them their layout.
ChunkMesh::ChunkMesh(const std::uint8_t* vertices, GLsizeiptr vertSize, GLuint* indices,
                     GLsizeiptr indSize, const glm::vec3& origin, const Material& cutoutMaterial,
                     const Material& solid, GLsizei solidIndices, const glm::vec3& low,
                     const glm::vec3& high)
    : Mesh(origin, reinterpret_cast<GLfloat*>(const_cast<std::uint8_t*>(vertices)), vertSize,
           indices, indSize, {}, cutoutMaterial),
      solidMaterial(solid), solidCount(solidIndices), boundsMin(low), boundsMax(high) {
    // Two vectors of four bytes each, read as integers.
    constexpr GLsizei STRIDE = 8;
    // Attribute 0 reads bytes 0 to 3 of a vertex and attribute 1 bytes 4 to 7. The vertex buffer
    // must be bound here, since each pointer call records it in the vertex array.
    vao.Bind();
    vbo->Bind();
    for (GLuint attribute = 0; attribute < 2; ++attribute) {
        glVertexAttribIPointer(attribute, 4, GL_UNSIGNED_BYTE, STRIDE,
                               reinterpret_cast<const void*>(std::uintptr_t{4} * attribute));
        glEnableVertexAttribArray(attribute);
    }
    vao.Unbind();
    vbo->Unbind();
    ++changeCount;
}

std::uint64_t ChunkMesh::drawnChanges() {
    return changeCount;
}

ChunkMesh::~ChunkMesh() {
    if (keptIndices != 0) {
        glDeleteBuffers(1, &keptIndices);
    }
    ++changeCount;
}

// The box is flat, as the face lies on the column's border plane. For column (1, 2), side 0 and
// along 3 to 5, z is 2 * 16 + 16 = 48 and x runs from 19 to 21.
void ChunkMesh::sideFaceBox(int side, const SideFace& face, glm::vec3& min, glm::vec3& max) const {
    const glm::vec2 corner(static_cast<float>(column.x * SECTION_BLOCKS),
                           static_cast<float>(column.y * SECTION_BLOCKS));
    const auto width = static_cast<float>(SECTION_BLOCKS);
    const auto a0 = static_cast<float>(face.along0), a1 = static_cast<float>(face.along1);
    const auto y0 = static_cast<float>(face.up0), y1 = static_cast<float>(face.up1);
    if (side < 2) {
        const float z = corner.y + (side == 0 ? width : 0.0f);
        min = {corner.x + a0, y0, z};
        max = {corner.x + a1, y1, z};
    } else {
        const float x = corner.x + (side == 2 ? width : 0.0f);
        min = {x, y0, corner.y + a0};
        max = {x, y1, corner.y + a1};
    }
}

// A direction ends where the next group starts; the last group, 6, ends with the solid indices.
GLsizei ChunkMesh::groupEnd(int group) const {
    return group < 6 ? faceStart[group + 1] : solidCount;
}

// Without side faces this is the group's end, which makes the side part an empty range.
GLsizei ChunkMesh::sideStart(int side) const {
    return sideFaces[side].empty() ? groupEnd(side) : sideFaces[side].front().first;
}

void ChunkMesh::coverSide(int side, const std::function<bool(const SideFace&)>& hidden) {
    std::vector<IndexRange>& runs = sideRuns[side];
    runs.clear();
    for (SideFace& face : sideFaces[side]) {
        face.hidden = hidden(face);
        if (face.hidden) {
            continue;
        }
        // Neighbouring visible faces join into one run: faces starting at 0, 6, 12 and 18 with the
        // one at 12 hidden give [0, 12) and [18, 24).
        if (!runs.empty() && runs.back().end == face.first) {
            runs.back().end = face.first + 6;
        } else {
            runs.push_back({face.first, face.first + 6});
        }
    }
    sideCovered[side] = true;
    ++changeCount;
}

void ChunkMesh::uncoverSide(int side) {
    sideRuns[side].clear();
    for (SideFace& face : sideFaces[side]) {
        face.hidden = false;
    }
    ++changeCount;
    sideCovered[side] = false;
}

GLsizei ChunkMesh::sideIndicesDrawn(int side) const {
    if (!sideCovered[side]) {
        return groupEnd(side) - sideStart(side);
    }
    GLsizei drawn = 0;
    for (const IndexRange& run : sideRuns[side]) {
        drawn += run.end - run.first;
    }
    return drawn;
}

namespace {

// Whether every face of a direction in the box turns its back to eye.
bool turnedAway(int face, const glm::vec3& eye, float k, const glm::vec3& min,
                const glm::vec3& max) {
    // A +z face shows only to an eye with a larger z than its plane, so an eye at or below the
    // box's lowest z sees none of them; the other directions follow likewise. Group 6 has no
    // direction and is never skipped.
    switch (face) {
    case 0:
        return eye.z <= min.z;
    case 1:
        return eye.z >= max.z;
    case 2:
        return eye.x <= min.x;
    case 3:
        return eye.x >= max.x;
    case 4:
        return k == 0.0f && eye.y >= max.y;
    case 5:
        return k == 0.0f && eye.y <= min.y;
    default:
        return false;
    }
}

} // namespace

// Walks the groups in index order, each one's inner faces before its side faces, so that addRange
// can join neighbouring ranges.
void ChunkMesh::drawSolid(const glm::vec3& eye, float k, bool all, const BoxTest* inView,
                          std::uint8_t reached) {
    // The bend opens the seams between chunks by a pixel here and there, and what lies behind
    // a seam shows through it: under it the faces on the borders are all drawn.
    const bool covering = !all && k == 0.0f;
    ranges.clear();
    for (int g = 0; g < 7; ++g) {
        if (!all && turnedAway(g, eye, k, boundsMin, boundsMax)) {
            continue;
        }
        // Only groups 0 to 3 have side faces; for the others the inner part is the whole group.
        const GLsizei inner = g < 4 ? sideStart(g) : groupEnd(g);
        if (g < 6 && !all && !spans[g].empty()) {
            for (const Span& span : spans[g]) {
                // The cheap tests come first, so the view test runs only for spans that pass them.
                if ((span.sections & reached) != 0 && !turnedAway(g, eye, k, span.min, span.max) &&
                    (inView == nullptr || (*inView)(span.min, span.max))) {
                    addRange(span.first, span.end);
                }
            }
            // Draws whatever lies between the last span and the side faces without a test; nothing
            // when the spans reach that far.
            addRange(spans[g].back().end, inner);
        } else {
            addRange(faceStart[g], inner);
        }
        if (g >= 4) {
            continue;
        }
        // The prepared runs know nothing of sections, so with some sections unreached each side
        // face is tested on its own. With all of them reached, the runs or the whole side will do.
        if (reached != 0xFF) {
            for (const SideFace& face : sideFaces[g]) {
                if ((face.sections & reached) != 0 && !(covering && face.hidden)) {
                    addRange(face.first, face.first + 6);
                }
            }
        } else if (covering && sideCovered[g]) {
            for (const IndexRange& run : sideRuns[g]) {
                addRange(run.first, run.end);
            }
        } else {
            addRange(inner, groupEnd(g));
        }
    }
    // Keeps this draw's list for redrawSolid and keepShown, and hands the older vector back to
    // ranges so its capacity is reused.
    solidRanges.swap(ranges);
    drawRanges(solidMaterial, solidRanges);
}

void ChunkMesh::drawCutouts() {
    // Uses ranges only, so the solid list of the last drawSolid survives a cut-out draw.
    ranges.clear();
    addRange(solidCount, static_cast<GLsizei>(ebo->count));
    drawRanges(material, ranges);
}

void ChunkMesh::redrawSolid(Material& with) {
    drawRanges(with, solidRanges);
}

void ChunkMesh::redrawCutouts(Material& with) {
    ranges.clear();
    addRange(solidCount, static_cast<GLsizei>(ebo->count));
    drawRanges(with, ranges);
}

std::size_t ChunkMesh::keepShown(std::uint64_t picture, const std::vector<std::uint8_t>& shown) {
    std::vector<GLuint> kept;
    for (const IndexRange& range : solidRanges) {
        // The range is passed as a byte offset into the mesh's own index buffer, with its length
        // in indices.
        appendShownQuads(ebo->ID, static_cast<GLintptr>(range.first) * sizeof(GLuint),
                         range.end - range.first, shown, kept);
    }
    storeKeptIndices(kept);
    shownCount = static_cast<GLsizei>(kept.size());
    shownPicture = picture;
    GLsizei drawnCount = 0;
    for (const IndexRange& range : solidRanges) {
        drawnCount += range.end - range.first;
    }
    // Six indices make a quad: 60 drawn and 48 kept gives 2 left out.
    return static_cast<std::size_t>(drawnCount - shownCount) / 6;
}

bool ChunkMesh::drawShown(std::uint64_t picture) {
    // Picture 0 stands for nothing kept, the value shownPicture starts with, so it must not match.
    if (shownPicture != picture || picture == 0) {
        return false;
    }
    // Still true when no quad was kept: the picture is known and there is simply nothing to draw.
    if (shownCount == 0 || solidMaterial.shaderProgram == nullptr) {
        return true;
    }
    useMaterial(solidMaterial);
    drawKeptIndices(0, shownCount);
    return true;
}

void ChunkMesh::storeKeptIndices(const std::vector<GLuint>& indices) {
    if (keptIndices == 0) {
        glGenBuffers(1, &keptIndices);
    }
    // The copy target is used because binding an element buffer would change whichever vertex
    // array is bound at the time.
    glBindBuffer(GL_COPY_WRITE_BUFFER, keptIndices);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

void ChunkMesh::drawKeptIndices(GLsizei first, GLsizei count) {
    if (count <= 0 || keptIndices == 0) {
        return;
    }
    vao.Bind();
    // The vertex array keeps its element buffer: the mesh's own goes back once drawn.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, keptIndices);
    glDrawElements(
        GL_TRIANGLES, count, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(GLuint)));
    // Without this, later draws of the mesh would take their indices from the kept buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo->ID);
    vao.Unbind();
}

void ChunkMesh::useMaterial(Material& with) {
    // The program has to be current before the uniform is set. shaderProgram is dereferenced here,
    // so callers check it for null first.
    with.apply();
    glUniformMatrix4fv(glGetUniformLocation(with.shaderProgram->ID, "model"), 1, GL_FALSE,
                       glm::value_ptr(modelMatrix));
}

void ChunkMesh::Draw() {
    // With all set, eye and k are not used to skip anything, so placeholder values do.
    drawSolid(glm::vec3(0.0f), 0.0f, true);
    drawCutouts();
}

// Ranges that meet are drawn as one.
void ChunkMesh::addRange(GLsizei first, GLsizei end) {
    // Drops empty ranges, so callers can pass them freely. Only the last range is looked at for
    // joining: [0, 36) followed by [36, 60) becomes [0, 60).
    if (end <= first) {
        return;
    }
    if (!ranges.empty() && ranges.back().end == first) {
        ranges.back().end = end;
    } else {
        ranges.push_back({first, end});
    }
}

void ChunkMesh::drawRanges(Material& with, const std::vector<IndexRange>& list) {
    if (list.empty() || with.shaderProgram == nullptr) {
        return;
    }
    useMaterial(with);
    vao.Bind();
    CameraController* cam = getCam();
    const GLenum mode = cam != nullptr && cam->wireframe ? GL_LINES : GL_TRIANGLES;
    // One call for all of them: the driver checks its state once.
    constexpr GLsizei BATCH = 64;
    GLsizei counts[BATCH];
    const void* offsets[BATCH];
    std::size_t i = 0;
    // Sends at most 64 ranges a call, so 150 ranges go out as 64, 64 and 22. Offsets are in bytes:
    // a range starting at index 36 has offset 144.
    while (i < list.size()) {
        GLsizei n = 0;
        for (; n < BATCH && i < list.size(); ++n, ++i) {
            counts[n] = list[i].end - list[i].first;
            offsets[n] = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(list[i].first) *
                                                       sizeof(GLuint));
        }
        glMultiDrawElements(mode, counts, GL_UNSIGNED_INT, offsets, n);
    }
}
