#include "world/Chunk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include <glm/vec3.hpp>

#include "blocks/BlockDataRegistry.h"
#include "blocks/BlockProperties.h"
#include "meshing/FaceShade.h"
#include "meshing/FaceTile.h"
#include "meshing/BlockCover.h"
#include "meshing/PlantCross.h"
#include "meshing/Quad.h"
#include "meshing/SectionLinks.h"

namespace {

// One bit per height of a block column; bit y set when the block at y is opaque.
using ColumnBits = unsigned __int128;
static_assert(Chunk::SIZE_Y == 128, "a column must fit in one ColumnBits");

// Columns -1 ... 16 along x and z, so the border reads of a face test need no branch.
constexpr int PADDED = Chunk::SIZE_X + 2;
constexpr int column(int x, int z) {
    return (x + 1) + (z + 1) * PADDED;
}

constexpr int FACE_POS_Z = 0;
constexpr int FACE_NEG_Z = 1;
constexpr int FACE_POS_X = 2;
constexpr int FACE_NEG_X = 3;
constexpr int FACE_NEG_Y = 4;
constexpr int FACE_POS_Y = 5;

// A first guess for a plain surface chunk (about 400 quads); bigger meshes grow once and then
// keep their capacity across rebuilds.
constexpr std::size_t RESERVED_FLOATS = 16384;

float computeShade(int face) {
    return face >= 0 && face < 6 ? FACE_SHADES[face] : 0.8f;
}

int lowestBit(ColumnBits bits) {
    const auto low = static_cast<std::uint64_t>(bits);
    return low != 0 ? std::countr_zero(low)
                    : 64 + std::countr_zero(static_cast<std::uint64_t>(bits >> 64));
}

int highestBit(ColumnBits bits) {
    const auto high = static_cast<std::uint64_t>(bits >> 64);
    return high != 0 ? 127 - std::countl_zero(high)
                     : 63 - std::countl_zero(static_cast<std::uint64_t>(bits));
}

// Calls visit(y) for every set bit, lowest first.
template <class Visit> void forEachBit(ColumnBits bits, Visit&& visit) {
    while (bits != 0) {
        visit(lowestBit(bits));
        bits &= bits - 1;
    }
}

// Everything one greedyMerge call reads, built once per call so the slice loops do no hash
// lookups. Ids without registry data count as air: they get no faces and hide none.
class Mesher {
  public:
    Mesher(Chunk& chunk, const BlockDataRegistry& registry)
        : chunk(chunk), offsetX(static_cast<float>(chunk.chunkPosition.x * Chunk::SIZE_X)),
          offsetZ(static_cast<float>(chunk.chunkPosition.y * Chunk::SIZE_Z)) {
        for (const auto& [id, data] : registry.registry) {
            if (id == BLOCK_AIR) {
                continue;
            }
            blockData[id] = &data;
            opaque[id] = !isTransparent(id);
            cross[id] = isCrossBlock(id);
        }
    }

    // Fills the opaque columns and emits the crosses in the same pass over the blocks, which
    // runs in y, z, x order. Layers of one kind (deep stone, open sky) take a shortcut.
    void scanBlocks() {
        constexpr int LAYER = Chunk::SIZE_X * Chunk::SIZE_Z;
        const BlockID* layer = chunk.blocks.data();
        for (int y = 0; y < Chunk::SIZE_Y; ++y, layer += LAYER) {
            const ColumnBits bit = ColumnBits(1) << y;
            const BlockID first = layer[0];
            BlockID differs = 0;
            for (int i = 1; i < LAYER; ++i) {
                differs |= BlockID(layer[i] ^ first);
            }
            if (differs == 0 && !cross[first]) {
                if (opaque[first]) {
                    for (int z = 0; z < Chunk::SIZE_Z; ++z) {
                        for (int x = 0; x < Chunk::SIZE_X; ++x) {
                            columns[column(x, z)] |= bit;
                        }
                    }
                }
                continue;
            }
            for (int z = 0; z < Chunk::SIZE_Z; ++z) {
                for (int x = 0; x < Chunk::SIZE_X; ++x) {
                    const BlockID id = layer[x + z * Chunk::SIZE_X];
                    if (opaque[id]) {
                        columns[column(x, z)] |= bit;
                    }
                    if (cross[id]) {
                        addGrassCross(chunk.Cvertices, chunk.Cindices,
                                      glm::vec3(offsetX + x, y, offsetZ + z),
                                      blockData[id]->atlasOffset, 1.0f);
                    }
                }
            }
        }
        for (int i = 0; i < Chunk::SIZE_Z; ++i) {
            columns[column(-1, i)] = borderColumn(chunk.neighborNegX, Chunk::SIZE_X - 1, i);
            columns[column(Chunk::SIZE_X, i)] = borderColumn(chunk.neighborPosX, 0, i);
            columns[column(i, -1)] = borderColumn(chunk.neighborNegZ, i, Chunk::SIZE_Z - 1);
            columns[column(i, Chunk::SIZE_Z)] = borderColumn(chunk.neighborPosZ, i, 0);
        }
    }

    // Mask index y + z * 128: v = y (height), u = z (width).
    void greedySliceX(int step) {
        const int face = step > 0 ? FACE_POS_X : FACE_NEG_X;
        for (int x = 0; x < Chunk::SIZE_X; ++x) {
            ColumnBits any = 0;
            for (int z = 0; z < Chunk::SIZE_Z; ++z) {
                const ColumnBits visible = columns[column(x, z)] & ~columns[column(x + step, z)];
                any |= visible;
                forEachBit(visible, [&](int y) {
                    mask[y + z * Chunk::SIZE_Y] = faceAt(x, y, z);
                    rows[y] |= ColumnBits(1) << z;
                });
            }
            if (any == 0) {
                continue;
            }
            const float plane = offsetX + x + (step > 0 ? 1 : 0);
            mergeSlice(Chunk::SIZE_Y, Chunk::SIZE_Z, lowestBit(any), highestBit(any),
                       [&](int v, int u, int w, int h, BlockID id) {
                           const float y0 = v, y1 = v + h;
                           const float z0 = offsetZ + u, z1 = offsetZ + u + w;
                           if (step > 0) {
                               emitQuad({plane, y0, z0}, {plane, y0, z1}, {plane, y1, z1},
                                        {plane, y1, z0}, face, id, w, h);
                           } else {
                               emitQuad({plane, y0, z1}, {plane, y0, z0}, {plane, y1, z0},
                                        {plane, y1, z1}, face, id, w, h);
                           }
                       });
        }
    }

    // Mask index x + z * 16: v = x (height), u = z (width); emitted extents are (x, z).
    void greedySliceY(int step) {
        const int face = step > 0 ? FACE_POS_Y : FACE_NEG_Y;
        std::array<ColumnBits, Chunk::SIZE_X * Chunk::SIZE_Z> visible;
        ColumnBits any = 0;
        for (int z = 0; z < Chunk::SIZE_Z; ++z) {
            for (int x = 0; x < Chunk::SIZE_X; ++x) {
                const ColumnBits solid = columns[column(x, z)];
                const ColumnBits cover = step > 0 ? solid >> 1 : solid << 1;
                visible[x + z * Chunk::SIZE_X] = solid & ~cover;
                any |= visible[x + z * Chunk::SIZE_X];
            }
        }
        forEachBit(any, [&](int y) {
            const ColumnBits bit = ColumnBits(1) << y;
            for (int z = 0; z < Chunk::SIZE_Z; ++z) {
                for (int x = 0; x < Chunk::SIZE_X; ++x) {
                    if (visible[x + z * Chunk::SIZE_X] & bit) {
                        mask[x + z * Chunk::SIZE_X] = faceAt(x, y, z);
                        rows[x] |= ColumnBits(1) << z;
                    }
                }
            }
            const float plane = y + (step > 0 ? 1 : 0);
            mergeSlice(Chunk::SIZE_X, Chunk::SIZE_Z, 0, Chunk::SIZE_X - 1,
                       [&](int v, int u, int w, int h, BlockID id) {
                           const float x0 = offsetX + v, x1 = offsetX + v + h;
                           const float z0 = offsetZ + u, z1 = offsetZ + u + w;
                           if (step > 0) {
                               emitQuad({x0, plane, z0}, {x1, plane, z0}, {x1, plane, z1},
                                        {x0, plane, z1}, face, id, h, w);
                           } else {
                               emitQuad({x0, plane, z1}, {x1, plane, z1}, {x1, plane, z0},
                                        {x0, plane, z0}, face, id, h, w);
                           }
                       });
        });
    }

    // Mask index x + y * 16: v = x (height), u = y (width); emitted extents are (x, y).
    void greedySliceZ(int step) {
        const int face = step > 0 ? FACE_POS_Z : FACE_NEG_Z;
        for (int z = 0; z < Chunk::SIZE_Z; ++z) {
            ColumnBits any = 0;
            for (int x = 0; x < Chunk::SIZE_X; ++x) {
                const ColumnBits visible = columns[column(x, z)] & ~columns[column(x, z + step)];
                any |= visible;
                forEachBit(visible, [&](int y) { mask[x + y * Chunk::SIZE_X] = faceAt(x, y, z); });
                rows[x] = visible;
            }
            if (any == 0) {
                continue;
            }
            const float plane = offsetZ + z + (step > 0 ? 1 : 0);
            mergeSlice(Chunk::SIZE_X, Chunk::SIZE_Y, 0, Chunk::SIZE_X - 1,
                       [&](int v, int u, int w, int h, BlockID id) {
                           const float x0 = offsetX + v, x1 = offsetX + v + h;
                           const float y0 = u, y1 = u + w;
                           if (step > 0) {
                               emitQuad({x0, y0, plane}, {x1, y0, plane}, {x1, y1, plane},
                                        {x0, y1, plane}, face, id, h, w);
                           } else {
                               emitQuad({x1, y0, plane}, {x0, y0, plane}, {x0, y1, plane},
                                        {x1, y1, plane}, face, id, h, w);
                           }
                       });
        }
    }

  private:
    Chunk& chunk;
    const float offsetX;
    const float offsetZ;
    std::array<const BlockData*, 256> blockData{};
    std::array<bool, 256> opaque{};
    std::array<bool, 256> cross{};
    std::array<ColumnBits, PADDED * PADDED> columns{};
    // One slice's faces: bit u of rows[v] marks a face, whose block id is mask[v + u * vCount].
    // An id alone is the face, since all a face shows follows from its block. Shared by every
    // slice of every axis; merging clears the rows, and cells of unmarked faces are never read.
    std::array<ColumnBits, Chunk::SIZE_Y> rows{};
    std::array<BlockID, Chunk::SIZE_Y * Chunk::SIZE_Z> mask{};

    ColumnBits borderColumn(const Chunk* neighbor, int x, int z) const {
        ColumnBits bits = 0;
        if (neighbor == nullptr) {
            return bits;
        }
        for (int y = 0; y < Chunk::SIZE_Y; ++y) {
            if (opaque[neighbor->blocks[neighbor->index(x, y, z)]]) {
                bits |= ColumnBits(1) << y;
            }
        }
        return bits;
    }

    BlockID faceAt(int x, int y, int z) const { return chunk.blocks[chunk.index(x, y, z)]; }

    // The first n bits, n up to 128.
    static ColumnBits lowBits(int n) {
        return n >= Chunk::SIZE_Y ? ~ColumnBits(0) : (ColumnBits(1) << n) - 1;
    }

    // Greedy rectangles over the marked faces of rows vLow ... vHigh: v outer, u inner, each
    // rectangle as wide as its id runs, then as many whole rows down as match. Visits only
    // marked faces and leaves the rows clear. Calls emit(v, u, uExtent, vExtent, id).
    template <class Emit>
    void mergeSlice(int vCount, int uCount, int vLow, int vHigh, Emit&& emit) {
        for (int v = vLow; v <= vHigh; ++v) {
            while (rows[v] != 0) {
                const int u = lowestBit(rows[v]);
                const BlockID cell = mask[v + u * vCount];
                int w = 1;
                while (u + w < uCount && ((rows[v] >> (u + w)) & 1) != 0 &&
                       mask[v + (u + w) * vCount] == cell) {
                    ++w;
                }
                const ColumnBits span = lowBits(w) << u;
                int h = 1;
                while (v + h < vCount && rowHolds(v + h, span, u, w, cell, vCount)) {
                    ++h;
                }
                for (int j = 0; j < h; ++j) {
                    rows[v + j] &= ~span;
                }
                emit(v, u, w, h, cell);
            }
        }
    }

    bool rowHolds(int v, ColumnBits span, int u, int w, BlockID cell, int vCount) const {
        if ((rows[v] & span) != span) {
            return false;
        }
        for (int i = 0; i < w; ++i) {
            if (mask[v + (u + i) * vCount] != cell) {
                return false;
            }
        }
        return true;
    }

    void emitQuad(const glm::vec3& c0, const glm::vec3& c1, const glm::vec3& c2,
                  const glm::vec3& c3, int face, BlockID id, int w, int h) {
        const BlockData& data = *blockData[id];
        const glm::vec2 tile = faceTile(data.atlasOffset, data.faceType, face);
        const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
        addShadedQuad(chunk.vertices, chunk.indices, c0, c1, c2, c3, {0.0f, 0.0f}, {fw, 0.0f},
                      {fw, fh}, {0.0f, fh}, computeShade(face), tile);
        chunk.faces.push_back(static_cast<std::uint8_t>(face));
    }
};

// Without the atlas's word on cut-outs every cell lets light through, so nothing is left out.
SeeThroughTable seeThroughTable(const BlockDataRegistry& registry) {
    SeeThroughTable table;
    table.fill(true);
    if (const CutoutTileTest test = cutoutTileTest()) {
        const BlockCover cover(registry, test);
        for (int id = 0; id < 256; ++id) {
            table[id] = !cover.covers(static_cast<BlockID>(id));
        }
    }
    return table;
}

} // namespace

void Chunk::greedyMerge(const BlockDataRegistry& registry) {
    if (merged) {
        return;
    }
    merged = true;
    vertices.clear();
    indices.clear();
    faces.clear();
    Cvertices.clear();
    Cindices.clear();
    if (vertices.capacity() < RESERVED_FLOATS) {
        vertices.reserve(RESERVED_FLOATS);
        indices.reserve(RESERVED_FLOATS * 6 / (4 * CHUNK_VERTEX_FLOATS));
    }

    Mesher mesher(*this, registry);
    mesher.scanBlocks();
    mesher.greedySliceX(+1);
    mesher.greedySliceX(-1);
    mesher.greedySliceY(+1);
    mesher.greedySliceY(-1);
    mesher.greedySliceZ(+1);
    mesher.greedySliceZ(-1);
    sectionLinks = findSectionLinks(*this, seeThroughTable(registry));
}
