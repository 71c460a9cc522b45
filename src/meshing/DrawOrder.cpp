#include "meshing/DrawOrder.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "meshing/FaceShade.h"
#include "meshing/Quad.h"

namespace {

constexpr std::size_t QUAD_INDICES = 6;

glm::vec3 positionOf(const std::vector<float>& vertices, std::uint32_t v) {
    const float* p = vertices.data() + static_cast<std::size_t>(v) * CHUNK_VERTEX_FLOATS;
    return {p[0], p[1], p[2]};
}

int faceOf(const std::vector<float>& vertices, std::uint32_t s) {
    return faceOfShade(vertices[static_cast<std::size_t>(s) * CHUNK_VERTEX_FLOATS + 3]);
}

bool facesBackwards(const std::vector<float>& vertices, std::uint32_t s) {
    const int face = faceOf(vertices, s);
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

} // namespace

std::size_t arrangeQuads(const std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                         const std::function<bool(const glm::vec2& tile)>& isCutout,
                         std::array<std::size_t, 7>* faceStarts) {
    const std::size_t quads = indices.size() / QUAD_INDICES;
    std::vector<std::uint32_t> solid;
    std::vector<std::uint32_t> cutout;
    solid.reserve(quads);
    for (std::size_t q = 0; q < quads; ++q) {
        // The quad's first index is its first vertex, whatever order it was written in.
        const std::uint32_t* quad = indices.data() + q * QUAD_INDICES;
        const std::uint32_t s = std::min({quad[0], quad[1], quad[2], quad[4]});
        const float* v = vertices.data() + static_cast<std::size_t>(s) * CHUNK_VERTEX_FLOATS;
        (isCutout(glm::vec2(v[8], v[9])) ? cutout : solid).push_back(s);
    }
    // Stable, so quads keep the mesher's order within a face.
    const auto group = [&](std::uint32_t s) {
        const int face = faceOf(vertices, s);
        return face < 0 ? 6 : face;
    };
    std::stable_sort(solid.begin(), solid.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return group(a) < group(b); });
    if (faceStarts != nullptr) {
        for (int g = 0; g < 7; ++g) {
            const auto first = std::find_if(solid.begin(), solid.end(),
                                            [&](std::uint32_t s) { return group(s) >= g; });
            (*faceStarts)[g] = static_cast<std::size_t>(first - solid.begin()) * QUAD_INDICES;
        }
    }
    std::size_t at = 0;
    for (const auto* group : {&solid, &cutout}) {
        for (std::uint32_t s : *group) {
            writeQuad(indices.data() + at, s, facesBackwards(vertices, s));
            at += QUAD_INDICES;
        }
    }
    return solid.size() * QUAD_INDICES;
}

ChunkBounds boundsOf(const std::vector<float>& vertices) {
    ChunkBounds bounds;
    for (std::size_t i = 0; i + 2 < vertices.size(); i += CHUNK_VERTEX_FLOATS) {
        const glm::vec3 p(vertices[i], vertices[i + 1], vertices[i + 2]);
        bounds.min = i == 0 ? p : glm::min(bounds.min, p);
        bounds.max = i == 0 ? p : glm::max(bounds.max, p);
    }
    return bounds;
}
