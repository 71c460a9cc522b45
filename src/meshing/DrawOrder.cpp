/*
 * Sorts a mesh's quads for drawing by rewriting only its index list. Both public orderings run
 * through arrange, which splits the quads into solid and cut-out by tile, gives each solid quad
 * one integer key, sorts on it, then writes the indices back while recording the layout. The small
 * helpers read positions from the vertex floats and derive winding, side planes, section masks and
 * cell ranges from them. They rely on a quad being four consecutive vertices, s to s + 3, with its
 * direction at s / 4 in the face list.
 */
#include "meshing/DrawOrder.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "meshing/FaceShade.h"
#include "meshing/Quad.h"
#include "world/Chunk.h"

namespace {

constexpr std::size_t QUAD_INDICES = 6;
// A section's quads of one face come in runs of at most this many, each with its own box: the
// mesher writes them slice by slice, so a run's box is small enough for the depth buffer to
// find it hidden where a whole section's would show.
constexpr std::size_t MAX_SPAN_QUADS = 32;

glm::vec3 positionOf(const std::vector<float>& vertices, std::uint32_t v) {
    const float* p = vertices.data() + static_cast<std::size_t>(v) * CHUNK_VERTEX_FLOATS;
    return {p[0], p[1], p[2]};
}

using FaceList = std::vector<std::uint8_t>;

// The direction of the quad whose first vertex is s, or -1 for none known.
int faceOf(const FaceList* faces, std::uint32_t s) {
    // No list, a quad past its end and a value of 6 or more all give -1, so a result that isn't
    // negative can index FACE_NORMALS.
    const std::size_t quad = s / 4;
    return faces != nullptr && quad < faces->size() && (*faces)[quad] < 6 ? (*faces)[quad] : -1;
}

// Compares the normal that the first three vertices are wound for with the face's own. A top face
// with corners (0, 0), (1, 0), (1, 1) in x and z gives (0, -1, 0), whose dot product with (0, 1,
// 0) is -1, so it has to be turned.
bool facesBackwards(const std::vector<float>& vertices, const FaceList* faces, std::uint32_t s) {
    const int face = faceOf(faces, s);
    if (face < 0) {
        return false;
    }
    const glm::vec3 p0 = positionOf(vertices, s);
    const glm::vec3 n =
        glm::cross(positionOf(vertices, s + 1) - p0, positionOf(vertices, s + 2) - p0);
    return glm::dot(n, FACE_NORMALS[face]) < 0.0f;
}

void writeQuad(std::uint32_t* out, std::uint32_t s, bool turn) {
    const std::uint32_t forwards[QUAD_INDICES] = {s, s + 1, s + 2, s + 2, s + 3, s};
    const std::uint32_t turned[QUAD_INDICES] = {s + 1, s, s + 2, s + 2, s, s + 3};
    const std::uint32_t* quad = turn ? turned : forwards;
    std::copy(quad, quad + QUAD_INDICES, out);
}

// Whether the quad starting at vertex s lies on the column's side plane of its face.
bool onOwnSide(const std::vector<float>& vertices, std::uint32_t s, int face,
               const ColumnSides& sides) {
    // One corner is enough, as a face's corners share the coordinate along its normal. The
    // comparison is exact, so the planes in sides must come out as the very same floats as the
    // vertices. Faces 4 and 5 never match, which keeps sideQuads, with its four entries, from
    // being indexed past 3.
    const glm::vec3 p = positionOf(vertices, s);
    switch (face) {
    case 0:
        return p.z == sides.maxZ;
    case 1:
        return p.z == sides.minZ;
    case 2:
        return p.x == sides.maxX;
    case 3:
        return p.x == sides.minX;
    default:
        return false;
    }
}

// The sections of 16 blocks up holding the blocks that show the quad starting at s: a face is
// drawn when the walk reaches one of them.
std::uint8_t sectionsOf(const std::vector<float>& vertices, std::uint32_t s, int face) {
    float lo = positionOf(vertices, s).y;
    float hi = lo;
    for (std::uint32_t v = s + 1; v < s + 4; ++v) {
        lo = std::min(lo, positionOf(vertices, v).y);
        hi = std::max(hi, positionOf(vertices, v).y);
    }
    // The upper edge is exclusive: a wall from y 10 to 40 shows blocks 10 to 39, so sections 0 to
    // 2 and mask 7.
    int first = static_cast<int>(lo);
    int last = static_cast<int>(hi) - 1;
    // A top face lies one above its block: at y 16 it belongs to block 15 in section 0, while a
    // bottom face at y 16 belongs to block 16 in section 1.
    if (face == 5) {
        first = last = static_cast<int>(lo) - 1;
    } else if (face == 4) {
        first = last = static_cast<int>(lo);
    }
    constexpr int SECTIONS = Chunk::SIZE_Y / SECTION_HEIGHT;
    first = std::clamp(first / SECTION_HEIGHT, 0, SECTIONS - 1);
    last = std::clamp(last / SECTION_HEIGHT, first, SECTIONS - 1);
    std::uint8_t mask = 0;
    for (int section = first; section <= last; ++section) {
        mask |= static_cast<std::uint8_t>(1u << section);
    }
    return mask;
}

// Turns world positions into cells counted from the column's corner. With minX at -16, a +z quad
// from x -13 to -10 gets along0 3 and along1 6. first is the quad's place in the rewritten index
// list, not in the mesher's.
SideQuad sideQuadOf(const std::vector<float>& vertices, std::uint32_t s, int face,
                    const ColumnSides& sides, std::size_t first) {
    glm::vec3 lo = positionOf(vertices, s);
    glm::vec3 hi = lo;
    for (std::uint32_t v = s + 1; v < s + 4; ++v) {
        lo = glm::min(lo, positionOf(vertices, v));
        hi = glm::max(hi, positionOf(vertices, v));
    }
    const bool alongX = face < 2;
    const float origin = alongX ? sides.minX : sides.minZ;
    SideQuad quad;
    quad.first = first;
    quad.along0 = static_cast<int>((alongX ? lo.x : lo.z) - origin);
    quad.along1 = static_cast<int>((alongX ? hi.x : hi.z) - origin);
    quad.up0 = static_cast<int>(lo.y);
    quad.up1 = static_cast<int>(hi.y);
    quad.sections = sectionsOf(vertices, s, face);
    return quad;
}

// Without sides the solid quads are grouped by face alone, and spans and sideQuads stay empty. The
// tile is read from a quad's first vertex only, so its four vertices must share it.
QuadLayout arrange(const std::vector<float>& vertices, const FaceList* faces,
                   std::vector<std::uint32_t>& indices,
                   const std::function<bool(const glm::vec2& tile)>& isCutout,
                   const ColumnSides* sides) {
    const std::size_t quads = indices.size() / QUAD_INDICES;
    std::vector<std::uint32_t> solid;
    std::vector<std::uint32_t> cutout;
    solid.reserve(quads);
    for (std::size_t q = 0; q < quads; ++q) {
        // The quad's first index is its first vertex, whatever order it was written in.
        const std::uint32_t* quad = indices.data() + q * QUAD_INDICES;
        // The smallest index is s in both windings, so a list that was arranged before can be
        // arranged again: 5, 4, 6, 6, 4, 7 still gives 4.
        const std::uint32_t s = std::min({quad[0], quad[1], quad[2], quad[4]});
        const float* v = vertices.data() + static_cast<std::size_t>(s) * CHUNK_VERTEX_FLOATS;
        (isCutout(glm::vec2(v[8], v[9])) ? cutout : solid).push_back(s);
    }
    // Per quad: its face's group, then for a column its section, with the side quads after
    // every section. Worked out once, not on every comparison.
    constexpr int SIDE_SLOT = Chunk::SIZE_Y / SECTION_HEIGHT;
    // Indexed by vertex number, though only the first vertex of a solid quad gets a key; cut-outs
    // keep their incoming order.
    std::vector<int> keys(vertices.size() / CHUNK_VERTEX_FLOATS, 0);
    for (std::uint32_t s : solid) {
        const int face = faceOf(faces, s);
        int slot = 0;
        if (face < 0) {
            slot = 6 * (SIDE_SLOT + 1);
        } else if (sides != nullptr) {
            float lowest = positionOf(vertices, s).y;
            for (std::uint32_t v = s + 1; v < s + 4; ++v) {
                lowest = std::min(lowest, positionOf(vertices, v).y);
            }
            // Goes by the lowest corner alone, so a top face at y 16 sorts into section 1 although
            // its mask names section 0. The clamp matters at y 128: 128 / 16 is 8, which would
            // otherwise be taken for SIDE_SLOT.
            const int section =
                std::clamp(static_cast<int>(lowest) / SECTION_HEIGHT, 0, SIDE_SLOT - 1);
            // Nine slots per face: face 2 in section 3 gets 21, which groupOf and slotOf split
            // back into 2 and 3, and its side quads get 26, after all its sections.
            slot = face * (SIDE_SLOT + 1) +
                   (onOwnSide(vertices, s, face, *sides) ? SIDE_SLOT : section);
        } else {
            slot = face * (SIDE_SLOT + 1);
        }
        keys[s] = slot;
    }
    const auto groupOf = [&](std::uint32_t s) { return keys[s] / (SIDE_SLOT + 1); };
    const auto slotOf = [&](std::uint32_t s) { return keys[s] % (SIDE_SLOT + 1); };
    // Stable, so quads keep the mesher's order within a face.
    std::stable_sort(solid.begin(), solid.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    QuadLayout layout;
    for (int g = 0; g < 7; ++g) {
        // Searching for the first group at or past g gives an empty group the start of the next
        // one, or the end of the solid quads, so its range has no length.
        const auto first = std::find_if(solid.begin(), solid.end(),
                                        [&](std::uint32_t s) { return groupOf(s) >= g; });
        layout.faceStarts[g] = static_cast<std::size_t>(first - solid.begin()) * QUAD_INDICES;
    }
    std::size_t at = 0;
    for (const auto* group : {&solid, &cutout}) {
        for (std::uint32_t s : *group) {
            if (group == &solid && sides != nullptr && groupOf(s) < 6) {
                const int face = groupOf(s);
                if (slotOf(s) == SIDE_SLOT) {
                    layout.sideQuads[face].push_back(sideQuadOf(vertices, s, face, *sides, at));
                } else {
                    std::vector<SectionSpan>& spans = layout.spans[face];
                    // A run ends when the key changes or it is full: 70 quads of one section
                    // become runs of 32, 32 and 6.
                    if (spans.empty() || keys[s] != spans.back().key ||
                        spans.back().end - spans.back().first >= MAX_SPAN_QUADS * QUAD_INDICES) {
                        spans.push_back(
                            {at, at, positionOf(vertices, s), positionOf(vertices, s), 0, keys[s]});
                    }
                    SectionSpan& span = spans.back();
                    span.end = at + QUAD_INDICES;
                    span.sections |= sectionsOf(vertices, s, face);
                    for (std::uint32_t v = s; v < s + 4; ++v) {
                        span.min = glm::min(span.min, positionOf(vertices, v));
                        span.max = glm::max(span.max, positionOf(vertices, v));
                    }
                }
            }
            // Overwriting in place loses nothing, because the first vertex of every quad was
            // collected before this loop. Cut-outs are wound here as well.
            writeQuad(indices.data() + at, s, facesBackwards(vertices, faces, s));
            at += QUAD_INDICES;
        }
    }
    layout.solid = solid.size() * QUAD_INDICES;
    return layout;
}

} // namespace

std::size_t arrangeQuads(const std::vector<float>& vertices, const std::vector<std::uint8_t>* faces,
                         std::vector<std::uint32_t>& indices,
                         const std::function<bool(const glm::vec2& tile)>& isCutout,
                         std::array<std::size_t, 7>* faceStarts) {
    const QuadLayout layout = arrange(vertices, faces, indices, isCutout, nullptr);
    if (faceStarts != nullptr) {
        *faceStarts = layout.faceStarts;
    }
    return layout.solid;
}

QuadLayout arrangeChunkQuads(const std::vector<float>& vertices,
                             const std::vector<std::uint8_t>& faces,
                             std::vector<std::uint32_t>& indices,
                             const std::function<bool(const glm::vec2& tile)>& isCutout,
                             const ColumnSides& sides) {
    return arrange(vertices, &faces, indices, isCutout, &sides);
}

ChunkBounds boundsOf(const std::vector<float>& vertices) {
    if (vertices.size() < 3) {
        return ChunkBounds{};
    }
    // Six running extremes with no choice inside the loop, which a compiler keeps apart.
    float lo[3] = {vertices[0], vertices[1], vertices[2]};
    float hi[3] = {vertices[0], vertices[1], vertices[2]};
    // Starts at the second vertex, since the first one seeds the extremes; seeding with zeros
    // would stretch the box of a distant chunk to the origin.
    for (std::size_t i = CHUNK_VERTEX_FLOATS; i + 2 < vertices.size(); i += CHUNK_VERTEX_FLOATS) {
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = std::min(lo[axis], vertices[i + axis]);
            hi[axis] = std::max(hi[axis], vertices[i + axis]);
        }
    }
    return ChunkBounds{glm::vec3(lo[0], lo[1], lo[2]), glm::vec3(hi[0], hi[1], hi[2])};
}
