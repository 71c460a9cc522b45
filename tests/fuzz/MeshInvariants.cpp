/*
 * Checks a chunk's finished mesh against its blocks without trusting the mesher.
 * requireWellFormedMesh() looks at the buffers alone: index pattern, value ranges, flat merged
 * quads and the number of crosses. requireExactFaceCover() then recomputes from the blocks which
 * faces can be seen, ticks off the cells under each quad and compares the totals. It relies on the
 * first check having passed, because it walks the vertices in whole quads and turns corners into
 * integers. A broken rule aborts through fuzzRequire().
 */
#include "MeshInvariants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "FuzzCheck.h"
#include "blocks/BlockDataRegistry.h"
#include "blocks/BlockProperties.h"
#include "meshing/Quad.h"
#include "world/Chunk.h"

namespace {

// The checks read a vertex as position in floats 0 to 2, shade in 3 to 5, texture coordinate in 6
// and 7, and tile in 8 and 9.
constexpr std::size_t QUAD_FLOATS = 4 * CHUNK_VERTEX_FLOATS;
// The position in this list is the face code used by FACE_STEP and FACE_AXIS, so the order
// matters: 0.9 is face 0 (+z) and 1.0 is face 5 (+y). Shades are compared exactly and must stay
// distinct.
constexpr float SHADES[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.4f, 1.0f};

struct Box {
    glm::vec3 low;
    glm::vec3 high;
};

// chunkPosition.y counts chunks along z, not height. Position (-3, 12) starts at x = -3 * SIZE_X
// and z = 12 * SIZE_Z.
Box chunkBox(const Chunk& chunk) {
    const glm::vec3 low(chunk.chunkPosition.x * Chunk::SIZE_X, 0.0f,
                        chunk.chunkPosition.y * Chunk::SIZE_Z);
    return {low, low + glm::vec3(Chunk::SIZE_X, Chunk::SIZE_Y, Chunk::SIZE_Z)};
}

bool isWhole(float value) {
    return value == std::floor(value);
}

void requireQuadPattern(const std::vector<float>& vertices,
                        const std::vector<std::uint32_t>& indices) {
    fuzzRequire(vertices.size() % QUAD_FLOATS == 0, "vertex floats are not whole quads");
    const std::size_t quads = vertices.size() / QUAD_FLOATS;
    fuzzRequire(indices.size() == quads * 6, "not 6 indices per quad");
    for (std::size_t q = 0; q < quads; ++q) {
        // Quad 2 starts at vertex 8 and must have indices 8, 9, 10, 10, 11, 8: two triangles
        // sharing the diagonal from its first to its third corner. An empty mesh passes with no
        // indices.
        const auto s = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t expected[6] = {s, s + 1, s + 2, s + 2, s + 3, s};
        fuzzRequire(std::equal(expected, expected + 6, indices.begin() + q * 6),
                    "quad indices are not s, s+1, s+2, s+2, s+3, s");
    }
}

// Call after requireQuadPattern(): only whole quads guarantee that a full vertex can be read at
// every step.
void requireVertices(const std::vector<float>& vertices, const Box& box, bool crosses) {
    for (std::size_t v = 0; v < vertices.size(); v += CHUNK_VERTEX_FLOATS) {
        const float* f = &vertices[v];
        for (int i = 0; i < CHUNK_VERTEX_FLOATS; ++i) {
            fuzzRequire(std::isfinite(f[i]), "vertex value is not finite");
        }
        for (int axis = 0; axis < 3; ++axis) {
            // Both bounds are inclusive, since the outer faces of the last blocks lie exactly on
            // the high side.
            fuzzRequire(f[axis] >= box.low[axis] && f[axis] <= box.high[axis],
                        "vertex outside the chunk's box");
        }
        fuzzRequire(f[3] == f[4] && f[3] == f[5], "shade is not grey");
        if (crosses) {
            fuzzRequire(f[3] == 1.0f, "cross shade is not 1");
            fuzzRequire(f[6] >= 0.0f && f[6] <= 1.0f && f[7] >= 0.0f && f[7] <= 1.0f,
                        "cross texture coordinate outside 0 ... 1");
        } else {
            fuzzRequire(std::find(std::begin(SHADES), std::end(SHADES), f[3]) != std::end(SHADES),
                        "shade is none of the six face shades");
        }
    }
}

// A merged face lies in one whole-numbered axis plane and its texture repeats once per block.
void requireFlatQuads(const std::vector<float>& vertices) {
    for (std::size_t q = 0; q < vertices.size(); q += QUAD_FLOATS) {
        glm::vec3 low(vertices[q], vertices[q + 1], vertices[q + 2]);
        glm::vec3 high = low;
        for (int i = 1; i < 4; ++i) {
            const float* f = &vertices[q + i * CHUNK_VERTEX_FLOATS];
            low = glm::min(low, glm::vec3(f[0], f[1], f[2]));
            high = glm::max(high, glm::vec3(f[0], f[1], f[2]));
        }
        int flatAxes = 0;
        float area = 1.0f;
        // A quad with corners from (5, 0, 0) to (5, 2, 3) is flat in x alone and has area 2 * 3 =
        // 6. Two flat axes would mean a line, none a slanted quad.
        for (int axis = 0; axis < 3; ++axis) {
            fuzzRequire(isWhole(low[axis]) && isWhole(high[axis]), "corner off the block grid");
            if (low[axis] == high[axis]) {
                ++flatAxes;
            } else {
                area *= high[axis] - low[axis];
            }
        }
        fuzzRequire(flatAxes == 1, "quad is not a rectangle in one axis plane");
        // Corners 0 and 2 lie opposite each other, so their texture coordinates give the full
        // extent. For the quad of area 6, (3, 2) and (2, 3) both pass, as u may follow either
        // side.
        const float* uv0 = &vertices[q + 6];
        const float* uv2 = &vertices[q + 2 * CHUNK_VERTEX_FLOATS + 6];
        fuzzRequire(uv0[0] == 0.0f && uv0[1] == 0.0f, "first texture coordinate is not (0, 0)");
        fuzzRequire(uv2[0] >= 1.0f && uv2[1] >= 1.0f && isWhole(uv2[0]) && isWhole(uv2[1]),
                    "texture extents are not whole blocks");
        fuzzRequire(uv2[0] * uv2[1] == area, "texture extents do not match the quad's size");
    }
}

// The chunk's own layout, without calling into the instrumented game code.
constexpr int cellIndex(int x, int y, int z) {
    // x runs fastest, then z, then y, so one step up skips a whole layer of SIZE_X * SIZE_Z cells.
    return x + z * Chunk::SIZE_X + y * Chunk::SIZE_X * Chunk::SIZE_Z;
}

// Flat tables: the checks run over every cell, and the game's predicates are instrumented.
std::array<bool, 256> tableOf(bool (*predicate)(BlockID)) {
    std::array<bool, 256> table{};
    for (int id = 0; id < 256; ++id) {
        table[id] = predicate(static_cast<BlockID>(id));
    }
    return table;
}

int crossBlockCount(const Chunk& chunk) {
    // Built on the first call and shared by all later ones.
    static const std::array<bool, 256> cross = tableOf(isCrossBlock);
    return static_cast<int>(std::count_if(chunk.blocks.begin(), chunk.blocks.end(),
                                          [](BlockID id) { return cross[id]; }));
}

// Face codes as the mesher numbers them, with the step to the cell a face looks into.
constexpr int FACE_COUNT = 6;
constexpr int FACE_STEP[FACE_COUNT][3] = {{0, 0, 1},  {0, 0, -1}, {1, 0, 0},
                                          {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
// The axis in which the same row of FACE_STEP is not zero: face 3 steps (-1, 0, 0), so its axis is
// 0.
constexpr int FACE_AXIS[FACE_COUNT] = {2, 2, 0, 0, 1, 1};

// The mesh stores no face code, so it is recovered from the shade: 0.6 is entry 3, the -x face.
int faceOfShade(float shade) {
    const float* found = std::find(std::begin(SHADES), std::end(SHADES), shade);
    fuzzRequire(found != std::end(SHADES), "shade is none of the six face shades");
    return static_cast<int>(found - std::begin(SHADES));
}

// A FACE_TOP_BOTTOM_FRONT block with atlas offset (7, 5) must show (7, 6) on top, (7, 4) below,
// (8, 6) in front and (7, 5) on the other sides.
glm::vec2 expectedTile(const BlockData& data, int face) {
    const bool topBottom =
        data.faceType == FACE_TOP_BOTTOM || data.faceType == FACE_TOP_BOTTOM_FRONT;
    const bool front = data.faceType == FACE_FRONT || data.faceType == FACE_TOP_BOTTOM_FRONT;
    if (topBottom && face == 5) {
        return data.atlasOffset + glm::vec2(0.0f, 1.0f);
    }
    if (topBottom && face == 4) {
        return data.atlasOffset + glm::vec2(0.0f, -1.0f);
    }
    if (front && face == 0) {
        return data.atlasOffset + glm::vec2(1.0f, 1.0f);
    }
    return data.atlasOffset;
}

// The chunk's ids with a border of one cell on every side: the linked neighbours' edge columns
// along x and z, air everywhere else (diagonals, below 0, above 127, unlinked sides).
class PaddedBlocks {
  public:
    static constexpr int PX = Chunk::SIZE_X + 2, PY = Chunk::SIZE_Y + 2, PZ = Chunk::SIZE_Z + 2;

    explicit PaddedBlocks(const Chunk& chunk) {
        for (int y = 0; y < Chunk::SIZE_Y; ++y) {
            for (int z = 0; z < Chunk::SIZE_Z; ++z) {
                for (int x = 0; x < Chunk::SIZE_X; ++x) {
                    at(x, y, z) = chunk.blocks[cellIndex(x, y, z)];
                }
            }
            // Here i is z for the two x sides and x for the two z sides, which counts on SIZE_X
            // and SIZE_Z being equal. Each neighbour gives the column that touches this chunk: the
            // one at -x its last x, the one at +x its first.
            for (int i = 0; i < Chunk::SIZE_Z; ++i) {
                at(-1, y, i) = edge(chunk.neighborNegX, Chunk::SIZE_X - 1, y, i);
                at(Chunk::SIZE_X, y, i) = edge(chunk.neighborPosX, 0, y, i);
                at(i, y, -1) = edge(chunk.neighborNegZ, i, y, Chunk::SIZE_Z - 1);
                at(i, y, Chunk::SIZE_Z) = edge(chunk.neighborPosZ, i, y, 0);
            }
        }
    }

    // The added ones shift the border into range: (-1, -1, -1) is index 0.
    BlockID& at(int x, int y, int z) { return ids[(x + 1) + (z + 1) * PX + (y + 1) * PX * PZ]; }
    BlockID at(int x, int y, int z) const {
        return ids[(x + 1) + (z + 1) * PX + (y + 1) * PX * PZ];
    }

  private:
    // Border cells that the constructor leaves alone keep id 0 from this initialiser, so 0 has to
    // be an id that hides no face.
    std::array<BlockID, PX * PY * PZ> ids{};

    static BlockID edge(const Chunk* neighbor, int x, int y, int z) {
        return neighbor != nullptr ? neighbor->blocks[cellIndex(x, y, z)] : BLOCK_AIR;
    }
};

// Compares the quads with the visible faces of one chunk. It keeps a reference to the chunk and
// pointers into the registry, so both must outlive it, and it copies the blocks once, so they must
// not change meanwhile.
class FaceCover {
  public:
    FaceCover(const Chunk& chunk, const BlockDataRegistry& registry) : chunk(chunk), blocks(chunk) {
        for (const auto& [id, data] : registry.registry) {
            // Air and ids missing from the registry stay non-opaque with a null blockData entry:
            // they own no visible face and do not hide a neighbour's.
            if (id != BLOCK_AIR) {
                blockData[id] = &data;
                opaque[id] = !isTransparent(id);
            }
        }
    }

    // A face is visible when its block is opaque and the cell it looks into is not. The border
    // lets this work for edge cells without a range check; towards an unlinked side the face
    // counts as visible.
    bool visible(int x, int y, int z, int face) const {
        const int* step = FACE_STEP[face];
        return opaque[blocks.at(x, y, z)] &&
               !opaque[blocks.at(x + step[0], y + step[1], z + step[2])];
    }

    // Marks the cells one opaque quad covers; each must be a visible face showing its tile.
    void cover(const float* quad) {
        // Face and tile are taken from the first vertex and stand for the whole quad.
        const int face = faceOfShade(quad[3]);
        const glm::vec2 tile(quad[8], quad[9]);
        const glm::vec3 origin(chunk.chunkPosition.x * Chunk::SIZE_X, 0.0f,
                               chunk.chunkPosition.y * Chunk::SIZE_Z);
        // Corners in local block units; the whole-number check has already passed.
        const auto corner = [&](int i) {
            const float* f = quad + i * CHUNK_VERTEX_FLOATS;
            return glm::ivec3(glm::vec3(f[0], f[1], f[2]) - origin);
        };
        glm::ivec3 low = corner(0);
        glm::ivec3 high = low;
        for (int i = 1; i < 4; ++i) {
            low = glm::min(low, corner(i));
            high = glm::max(high, corner(i));
        }
        const int axis = FACE_AXIS[face];
        fuzzRequire(low[axis] == high[axis], "quad does not lie in its face's plane");
        // The plane of a positive face is one past its blocks.
        const int layer = low[axis] - (FACE_STEP[face][axis] > 0 ? 1 : 0);
        // The flat axis becomes one layer of cells, so the loops below visit each block behind the
        // quad. A quad at local x = 5 covers blocks at x = 4 if it faces +x, and at x = 5 if it
        // faces -x.
        low[axis] = layer;
        high[axis] = layer + 1;
        for (int y = low.y; y < high.y; ++y) {
            for (int z = low.z; z < high.z; ++z) {
                for (int x = low.x; x < high.x; ++x) {
                    // Must come before any lookup: a +x quad in the plane x = 0 gives layer -1,
                    // and a -x quad in the far plane gives layer SIZE_X.
                    fuzzRequire(x >= 0 && x < Chunk::SIZE_X && y >= 0 && y < Chunk::SIZE_Y &&
                                    z >= 0 && z < Chunk::SIZE_Z,
                                "quad covers cells outside the chunk");
                    fuzzRequire(visible(x, y, z, face), "quad covers a hidden face");
                    // Marks are kept per face, since one block can show up to six.
                    std::uint8_t& mark = covered[face][cellIndex(x, y, z)];
                    fuzzRequire(mark == 0, "two quads cover one face");
                    mark = 1;
                    ++coveredCount;
                    // The pointer cannot be null here: visible() has just found the block opaque,
                    // and opaque is set only together with blockData.
                    const BlockData& data = *blockData[blocks.at(x, y, z)];
                    fuzzRequire(expectedTile(data, face) == tile, "quad shows a wrong tile");
                }
            }
        }
    }

    int visibleCount() const {
        int count = 0;
        for (int y = 0; y < Chunk::SIZE_Y; ++y) {
            for (int z = 0; z < Chunk::SIZE_Z; ++z) {
                for (int x = 0; x < Chunk::SIZE_X; ++x) {
                    for (int face = 0; face < FACE_COUNT; ++face) {
                        count += visible(x, y, z, face) ? 1 : 0;
                    }
                }
            }
        }
        return count;
    }

    int coveredCount = 0;

  private:
    const Chunk& chunk;
    PaddedBlocks blocks;
    std::array<const BlockData*, 256> blockData{};
    std::array<bool, 256> opaque{};
    std::array<std::array<std::uint8_t, Chunk::VOLUME>, FACE_COUNT> covered{};
};

} // namespace

void requireWellFormedMesh(const Chunk& chunk) {
    const Box box = chunkBox(chunk);
    requireQuadPattern(chunk.vertices, chunk.indices);
    requireVertices(chunk.vertices, box, false);
    requireFlatQuads(chunk.vertices);

    requireQuadPattern(chunk.Cvertices, chunk.Cindices);
    requireVertices(chunk.Cvertices, box, true);
    // Each cross block gives two quads, so 3 of them need 6 quads or 24 vertices.
    fuzzRequire(chunk.Cvertices.size() ==
                    static_cast<std::size_t>(crossBlockCount(chunk)) * 2 * QUAD_FLOATS,
                "not one cross per cross block");
}

void requireExactFaceCover(const Chunk& chunk, const BlockDataRegistry& registry) {
    // Kept on the heap because the marks alone take 6 * 32768 = 196608 bytes.
    auto faces = std::make_unique<FaceCover>(chunk, registry);
    for (std::size_t q = 0; q < chunk.vertices.size(); q += QUAD_FLOATS) {
        faces->cover(&chunk.vertices[q]);
    }
    // cover() counts a face only if it is visible and not yet marked, so equal totals mean that
    // none was missed.
    fuzzRequire(faces->coveredCount == faces->visibleCount(), "a visible face has no quad");
}
