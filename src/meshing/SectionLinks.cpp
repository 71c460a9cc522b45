#include "meshing/SectionLinks.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

#include "world/Chunk.h"

static_assert(Chunk::SIZE_Y == COLUMN_SECTIONS * SECTION_BLOCKS, "a column is whole sections");

namespace {

// Atomic, so it can be set and read from different threads; null until setCutoutTileTest is
// called.
std::atomic<CutoutTileTest> installedTest{nullptr};

constexpr int N = SECTION_BLOCKS;
constexpr int CELLS = N * N * N;

// Links each unordered pair once, lower face first: faces 0, 2 and 5 set give the pairs (0,2),
// (0,5) and (2,5). A single face gives no link.
SectionLinkBits linksOfFaces(unsigned faces) {
    SectionLinkBits links = 0;
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            if ((faces >> a & 1u) != 0 && (faces >> b & 1u) != 0) {
                links |= linkBit(a, b);
            }
        }
    }
    return links;
}

// One section's see-through cells as rows of 16 bits along x, by height and z.
using Rows = std::array<std::array<std::uint16_t, N>, N>;

// A row's cells joined along x to the ones given.
std::uint16_t spreadAlongRow(std::uint16_t cells, std::uint16_t open) {
    // Each pass moves one cell both ways and masks with open, so a closed cell stops the spread:
    // cells 0001 in open 1011 becomes 0011 and stays there, as bit 2 is closed.
    std::uint16_t before = 0;
    while (cells != before) {
        before = cells;
        cells = static_cast<std::uint16_t>((cells | cells << 1 | cells >> 1) & open);
    }
    return cells;
}

// The layers a group has reached: the sweeps and the scans after them go no further than one
// layer past them, so a pocket of a few cells costs a few layers, not the section.
struct Layers {
    int lo;
    int hi;
};

// Grows group through the open cells until nothing joins; rows at a time, sweeping through the
// section one way and back, so a group takes about as many sweeps as it has turns. A sweep that
// changes no row has found them all.
void fill(Rows& group, const Rows& open, Layers& layers) {
    bool grew = false;
    const auto grow = [&](int y, int z) {
        std::uint16_t next = group[y][z];
        if (z > 0)
            next |= group[y][z - 1];
        if (z < N - 1)
            next |= group[y][z + 1];
        if (y > 0)
            next |= group[y - 1][z];
        if (y < N - 1)
            next |= group[y + 1][z];
        next = spreadAlongRow(static_cast<std::uint16_t>(next & open[y][z]), open[y][z]);
        if (next != group[y][z]) {
            group[y][z] = next;
            grew = true;
            layers.lo = std::min(layers.lo, y);
            layers.hi = std::max(layers.hi, y);
        }
    };
    // The bounds are read again every layer: a sweep carries the group on into the layers it
    // reaches.
    for (;;) {
        for (int y = std::max(0, layers.lo - 1); y <= std::min(N - 1, layers.hi + 1); ++y) {
            for (int z = 0; z < N; ++z) {
                grow(y, z);
            }
        }
        if (!std::exchange(grew, false)) {
            return;
        }
        for (int y = std::min(N - 1, layers.hi + 1); y >= std::max(0, layers.lo - 1); --y) {
            for (int z = N - 1; z >= 0; --z) {
                grow(y, z);
            }
        }
        if (!std::exchange(grew, false)) {
            return;
        }
    }
}

unsigned facesOf(const Rows& group, Layers layers) {
    unsigned faces = 0;
    std::uint16_t anyRow = 0;
    for (int y = layers.lo; y <= layers.hi; ++y) {
        for (int z = 0; z < N; ++z) {
            anyRow |= group[y][z];
        }
        faces |= group[y][N - 1] != 0 ? 1u << 0 : 0u;
        faces |= group[y][0] != 0 ? 1u << 1 : 0u;
    }
    faces |= layers.lo == 0 ? 1u << 4 : 0u;
    faces |= layers.hi == N - 1 ? 1u << 5 : 0u;
    faces |= (anyRow & 0x8000u) != 0 ? 1u << 2 : 0u;
    faces |= (anyRow & 0x0001u) != 0 ? 1u << 3 : 0u;
    return faces;
}

// A row of cells along x as bits, set where light passes. Most rows even of a mixed section
// are one block throughout (the air above the ground, the stone below it): those take one look.
std::uint16_t openCells(const BlockID* row, const SeeThroughTable& seeThrough) {
    static_assert(sizeof(BlockID) == 1 && N == 16, "a row is two words");
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, row, 8);
    std::memcpy(&high, row + 8, 8);
    const std::uint64_t same = 0x0101010101010101ull * row[0];
    if (low == same && high == same) {
        return seeThrough[row[0]] ? 0xFFFF : 0;
    }
    std::uint16_t bits = 0;
    for (int x = 0; x < N; ++x) {
        bits |= seeThrough[row[x]] ? static_cast<std::uint16_t>(1u << x) : 0;
    }
    return bits;
}

// Flood fills each group of see-through cells and links every pair of faces a group touches.
SectionLinkBits linksOf(const Rows& open) {
    Rows seen{};
    SectionLinkBits links = 0;
    for (int y = 0; y < N; ++y) {
        for (int z = 0; z < N; ++z) {
            while (const auto unseen = static_cast<std::uint16_t>(open[y][z] & ~seen[y][z])) {
                Rows group{};
                group[y][z] = static_cast<std::uint16_t>(unseen & -unseen);
                Layers layers{y, y};
                fill(group, open, layers);
                for (int gy = layers.lo; gy <= layers.hi; ++gy) {
                    for (int gz = 0; gz < N; ++gz) {
                        seen[gy][gz] |= group[gy][gz];
                    }
                }
                links |= linksOfFaces(facesOf(group, layers));
                if (links == ALL_LINKED) {
                    return links;
                }
            }
        }
    }
    return links;
}

} // namespace

SectionLinks findSectionLinks(const Chunk& chunk, const SeeThroughTable& seeThrough) {
    SectionLinks links{};
    Rows open;
    for (int s = 0; s < COLUMN_SECTIONS; ++s) {
        const BlockID* blocks = chunk.blocks.data() + static_cast<std::size_t>(s) * CELLS;
        // Stone below the ground and sky above it are one block throughout.
        BlockID differs = 0;
        for (int i = 1; i < CELLS; ++i) {
            differs |= BlockID(blocks[i] ^ blocks[0]);
        }
        if (differs == 0) {
            links[s] = seeThrough[blocks[0]] ? ALL_LINKED : 0;
            continue;
        }
        for (int y = 0; y < N; ++y) {
            for (int z = 0; z < N; ++z) {
                open[y][z] = openCells(blocks + (y * N + z) * N, seeThrough);
            }
        }
        links[s] = linksOf(open);
    }
    return links;
}

void setCutoutTileTest(CutoutTileTest test) {
    installedTest.store(test);
}

CutoutTileTest cutoutTileTest() {
    return installedTest.load();
}
