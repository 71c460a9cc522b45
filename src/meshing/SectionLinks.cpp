#include "meshing/SectionLinks.h"

#include <atomic>

#include "world/Chunk.h"

static_assert(Chunk::SIZE_Y == COLUMN_SECTIONS * SECTION_BLOCKS, "a column is whole sections");

namespace {

std::atomic<CutoutTileTest> installedTest{nullptr};

constexpr int N = SECTION_BLOCKS;
constexpr int CELLS = N * N * N;

// Cells of one section, x fastest, then z, then y, as a chunk stores them.
constexpr int cell(int x, int y, int z) {
    return x + z * N + y * N * N;
}

// The faces of the section a cell lies against.
unsigned facesOf(int x, int y, int z) {
    unsigned faces = 0;
    faces |= z == N - 1 ? 1u << 0 : 0u;
    faces |= z == 0 ? 1u << 1 : 0u;
    faces |= x == N - 1 ? 1u << 2 : 0u;
    faces |= x == 0 ? 1u << 3 : 0u;
    faces |= y == 0 ? 1u << 4 : 0u;
    faces |= y == N - 1 ? 1u << 5 : 0u;
    return faces;
}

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

// Flood fills each group of see-through cells and links every pair of faces a group touches.
SectionLinkBits linksOf(const std::array<bool, CELLS>& open) {
    std::array<bool, CELLS> seen{};
    std::array<std::uint16_t, CELLS> queue;
    SectionLinkBits links = 0;
    for (int start = 0; start < CELLS; ++start) {
        if (!open[start] || seen[start]) {
            continue;
        }
        unsigned faces = 0;
        int head = 0, tail = 0;
        queue[tail++] = static_cast<std::uint16_t>(start);
        seen[start] = true;
        while (head < tail) {
            const int c = queue[head++];
            const int x = c % N, z = (c / N) % N, y = c / (N * N);
            faces |= facesOf(x, y, z);
            const auto visit = [&](int nx, int ny, int nz) {
                if (nx < 0 || ny < 0 || nz < 0 || nx >= N || ny >= N || nz >= N) {
                    return;
                }
                const int n = cell(nx, ny, nz);
                if (open[n] && !seen[n]) {
                    seen[n] = true;
                    queue[tail++] = static_cast<std::uint16_t>(n);
                }
            };
            visit(x + 1, y, z);
            visit(x - 1, y, z);
            visit(x, y + 1, z);
            visit(x, y - 1, z);
            visit(x, y, z + 1);
            visit(x, y, z - 1);
        }
        links |= linksOfFaces(faces);
        if (links == ALL_LINKED) {
            break;
        }
    }
    return links;
}

} // namespace

SectionLinks findSectionLinks(const Chunk& chunk, const SeeThroughTable& seeThrough) {
    SectionLinks links{};
    std::array<bool, CELLS> open;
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
        int openCells = 0;
        for (int i = 0; i < CELLS; ++i) {
            open[i] = seeThrough[blocks[i]];
            openCells += open[i] ? 1 : 0;
        }
        links[s] = openCells == 0 ? 0 : openCells == CELLS ? ALL_LINKED : linksOf(open);
    }
    return links;
}

void setCutoutTileTest(CutoutTileTest test) {
    installedTest.store(test);
}

CutoutTileTest cutoutTileTest() {
    return installedTest.load();
}
