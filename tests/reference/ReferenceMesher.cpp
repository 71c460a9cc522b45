/*
 * Turns one chunk into triangle buffers by greedy merging. referenceGreedyMerge runs one generic
 * slicer for each entry of AXES, then a separate pass for blocks drawn as crosses. For each slice
 * the slicer fills a mask with the opaque faces that look at a transparent cell, grows rectangles
 * of equal cells, first along u and then along v, and emits one quad for each rectangle. The
 * passes share one set of output buffers, so the order of AXES and of the loops fixes the order of
 * the vertices and indices.
 */
#include "ReferenceMesher.h"

#include <array>
#include <unordered_set>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "blocks/BlockDataRegistry.h"
#include "blocks/BlockProperties.h"
#include "FaceInfo.h"
#include "meshing/PlantCross.h"
#include "meshing/Quad.h"
#include "world/Chunk.h"

namespace {

using Corners = std::array<glm::vec3, 4>;

// Hash sets, as the block catalogue first kept them: the membership the game answers from
// flat tables, at the cost the straightforward mesher pays.
std::unordered_set<BlockID> setOf(bool (*predicate)(BlockID)) {
    std::unordered_set<BlockID> set;
    // The counter is an int so that it can reach 256 and end the loop, which a one-byte type could
    // not.
    for (int id = 0; id < 256; ++id) {
        if (predicate(static_cast<BlockID>(id))) {
            set.insert(static_cast<BlockID>(id));
        }
    }
    return set;
}

bool transparent(BlockID id) {
    // Built on the first call and kept for the rest of the run, so the predicate must give its
    // final answers by then.
    static const std::unordered_set<BlockID> set = setOf(isTransparent);
    return set.count(id) != 0;
}

bool crossDrawn(BlockID id) {
    static const std::unordered_set<BlockID> set = setOf(isCrossBlock);
    return set.count(id) != 0;
}

// Brightness by face number as AXES assigns them: the top (5) is brightest at 1.0, the bottom (4)
// darkest at 0.4, and the sides fall from 0.9 for +z to 0.6 for -x.
float computeShade(int face) {
    switch (face) {
    case 0:
        return 0.9f;
    case 1:
        return 0.8f;
    case 2:
        return 0.7f;
    case 3:
        return 0.6f;
    case 4:
        return 0.4f;
    case 5:
        return 1.0f;
    default:
        return 0.8f;
    }
}

// Moves the base tile by whole atlas steps where a block's faces differ. Type 1 changes top and
// bottom, type 2 the +z face, and type 3 does both. With base (3, 2) and type 3, the top gives (3,
// 3), the bottom (3, 1) and +z (4, 3). Other combinations keep base.
glm::vec2 computeFinalTile(glm::vec2 base, int faceType, int face) {
    if ((faceType == 1 || faceType == 3) && face == 5) {
        return base + glm::vec2(0, 1);
    }
    if ((faceType == 1 || faceType == 3) && face == 4) {
        return base + glm::vec2(0, -1);
    }
    if ((faceType == 2 || faceType == 3) && face == 0) {
        return base + glm::vec2(1, 1);
    }
    return base;
}

// One slicer, generic over the axis. The axis-specific parts are the cell of mask position
// (s, v, u), the step to the neighbour the face looks at, and the corners of a rectangle.
struct Axis {
    // v counts mask rows and u columns, so a cell is stored at v * uCount + u. The counts must fit
    // cellOf, which has to land inside the chunk for each (s, v, u).
    int sCount, vCount, uCount;
    glm::ivec3 step;
    int face;
    glm::ivec3 (*cellOf)(int s, int v, int u);
    // Corners of rows v0 ... v1 and columns u0 ... u1 (one past the last) in slice s.
    Corners (*cornersOf)(glm::vec3 offset, int s, int v0, int v1, int u0, int u1);
    // Whether emitQuad takes (v extent, u extent) instead of (u extent, v extent).
    bool vExtentFirst;
};

class ReferenceMesher {
  public:
    // chunkPosition counts chunks, and its y is the world z: chunk (2, -1) starts at (32, 0, -16).
    // Only references are kept, so chunk and registry must outlive the mesher.
    ReferenceMesher(const Chunk& chunk, const BlockDataRegistry& registry)
        : chunk(chunk), registry(registry),
          offset(chunk.chunkPosition.x * 16.0f, 0.0f, chunk.chunkPosition.y * 16.0f) {}

    void slice(const Axis& axis) {
        std::vector<FaceInfo> mask(axis.vCount * axis.uCount);
        for (int s = 0; s < axis.sCount; ++s) {
            // Drops the faces of the previous slice. The merge loop skips the cleared cells
            // because it treats BLOCK_AIR as transparent.
            std::fill(mask.begin(), mask.end(), FaceInfo{});
            for (int v = 0; v < axis.vCount; ++v) {
                for (int u = 0; u < axis.uCount; ++u) {
                    // n can leave the chunk: from x = 15 a step of +1 gives x = 16. That is why
                    // the neighbour is read with getBlockWithNeighbors and p with getBlock.
                    const glm::ivec3 p = axis.cellOf(s, v, u), n = p + axis.step;
                    const BlockID id = chunk.getBlock(p.x, p.y, p.z);
                    if (!transparent(id) &&
                        transparent(chunk.getBlockWithNeighbors(n.x, n.y, n.z))) {
                        const BlockData& data = registry.get(id);
                        // The base tile is enough for comparing cells: the face number is the same
                        // for the whole pass, so equal base tiles and types also give equal final
                        // tiles.
                        mask[v * axis.uCount + u] = FaceInfo{id, data.atlasOffset, data.faceType};
                    }
                }
            }
            for (int v = 0; v < axis.vCount; ++v) {
                // The header has no step, because u moves by one over an empty cell and by the
                // full width over an emitted rectangle.
                for (int u = 0; u < axis.uCount;) {
                    const FaceInfo c = mask[v * axis.uCount + u];
                    if (transparent(c.id)) {
                        ++u;
                        continue;
                    }
                    // Width is settled before height, and a further row counts only if it matches
                    // over the full width. Rows "A A B" and "A A A" give a 2 by 2 rectangle of A,
                    // then B alone, then the last A of the second row.
                    int w = 1;
                    while (u + w < axis.uCount && mask[v * axis.uCount + u + w] == c) {
                        ++w;
                    }
                    int h = 1;
                    while (v + h < axis.vCount && rowEquals(mask, axis.uCount, v + h, u, w, c)) {
                        ++h;
                    }
                    // Clears the used cells so that later rows do not emit them again. c is a copy
                    // and keeps its value.
                    for (int j = 0; j < h; ++j) {
                        for (int i = 0; i < w; ++i) {
                            mask[(v + j) * axis.uCount + u + i] = FaceInfo{};
                        }
                    }
                    const Corners k = axis.cornersOf(offset, s, v, v + h, u, u + w);
                    // The edge from k[0] to k[1] runs along v on the axes with vExtentFirst, so h
                    // must then come first for the texture coordinates to fit the corners.
                    emitQuad(k, axis.face, registry.get(c.id), axis.vExtentFirst ? h : w,
                             axis.vExtentFirst ? w : h);
                    u += w;
                }
            }
        }
    }

    void crosses() {
        for (int y = 0; y < Chunk::SIZE_Y; ++y) {
            for (int z = 0; z < Chunk::SIZE_Z; ++z) {
                for (int x = 0; x < Chunk::SIZE_X; ++x) {
                    const BlockID id = chunk.getBlock(x, y, z);
                    if (crossDrawn(id)) {
                        // There is no neighbour test: a cross is added even when solid blocks
                        // surround it.
                        addGrassCross(out.crossVertices, out.crossIndices,
                                      glm::vec3(offset.x + x, y, offset.z + z),
                                      registry.get(id).atlasOffset, 1.0f);
                    }
                }
            }
        }
    }

    MeshBuffers out;

  private:
    const Chunk& chunk;
    const BlockDataRegistry& registry;
    const glm::vec3 offset;

    static bool rowEquals(const std::vector<FaceInfo>& mask, int uCount, int v, int u, int w,
                          const FaceInfo& c) {
        for (int i = 0; i < w; ++i) {
            if (!(mask[v * uCount + u + i] == c)) {
                return false;
            }
        }
        return true;
    }

    void emitQuad(const Corners& k, int face, const BlockData& data, int w, int h) {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        addShadedQuad(out.vertices, out.indices, k[0], k[1], k[2], k[3], {0, 0}, {fw, 0}, {fw, fh},
                      {0, fh}, computeShade(face),
                      computeFinalTile(data.atlasOffset, data.faceType, face));
    }
};

// x slices: v = y, u = z.
Corners posX(glm::vec3 o, int s, int y0, int y1, int z0, int z1) {
    // A face towards + lies on the far side of its cell, hence s + 1, while the negative faces use
    // s. With offset 16, slice 15 gives X = 32. The corners go along z first and then up, matching
    // the texture coordinates in emitQuad.
    const float X = o.x + s + 1, za = o.z + z0, zb = o.z + z1;
    return {{{X, y0, za}, {X, y0, zb}, {X, y1, zb}, {X, y1, za}}};
}
Corners negX(glm::vec3 o, int s, int y0, int y1, int z0, int z1) {
    const float X = o.x + s, za = o.z + z0, zb = o.z + z1;
    return {{{X, y0, zb}, {X, y0, za}, {X, y1, za}, {X, y1, zb}}};
}
// y slices: v = x, u = z.
Corners posY(glm::vec3 o, int s, int x0, int x1, int z0, int z1) {
    // Height takes no offset, since the chunk offset is 0 in y.
    const float Y = s + 1, xa = o.x + x0, xb = o.x + x1, za = o.z + z0, zb = o.z + z1;
    return {{{xa, Y, za}, {xb, Y, za}, {xb, Y, zb}, {xa, Y, zb}}};
}
Corners negY(glm::vec3 o, int s, int x0, int x1, int z0, int z1) {
    const float Y = s, xa = o.x + x0, xb = o.x + x1, za = o.z + z0, zb = o.z + z1;
    return {{{xa, Y, zb}, {xb, Y, zb}, {xb, Y, za}, {xa, Y, za}}};
}
// z slices: v = x, u = y.
Corners posZ(glm::vec3 o, int s, int x0, int x1, int y0, int y1) {
    const float Z = o.z + s + 1, xa = o.x + x0, xb = o.x + x1;
    return {{{xa, y0, Z}, {xb, y0, Z}, {xb, y1, Z}, {xa, y1, Z}}};
}
Corners negZ(glm::vec3 o, int s, int x0, int x1, int y0, int y1) {
    const float Z = o.z + s, xa = o.x + x0, xb = o.x + x1;
    return {{{xb, y0, Z}, {xa, y0, Z}, {xa, y1, Z}, {xb, y1, Z}}};
}

glm::ivec3 cellX(int s, int v, int u) {
    return {s, v, u};
}
glm::ivec3 cellY(int s, int v, int u) {
    return {v, s, u};
}
glm::ivec3 cellZ(int s, int v, int u) {
    return {v, u, s};
}

// Counts, cell function and corner function of a row must agree on what v and u mean. For z faces
// v is x and u is y, hence 16 rows of 128 columns, and their rectangles grow upwards before they
// grow sideways.
const Axis AXES[] = {
    {16, 128, 16, {1, 0, 0}, 2, cellX, posX, false},
    {16, 128, 16, {-1, 0, 0}, 3, cellX, negX, false},
    {128, 16, 16, {0, 1, 0}, 5, cellY, posY, true},
    {128, 16, 16, {0, -1, 0}, 4, cellY, negY, true},
    {16, 16, 128, {0, 0, 1}, 0, cellZ, posZ, true},
    {16, 16, 128, {0, 0, -1}, 1, cellZ, negZ, true},
};

} // namespace

MeshBuffers referenceGreedyMerge(const Chunk& chunk, const BlockDataRegistry& registry) {
    ReferenceMesher mesher(chunk, registry);
    for (const Axis& axis : AXES) {
        mesher.slice(axis);
    }
    mesher.crosses();
    // A member of a local object is not moved implicitly on return, so without std::move the four
    // vectors would be copied.
    return std::move(mesher.out);
}
