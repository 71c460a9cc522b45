/*
 * Checks findSectionLinks, which tells for each 16-block-high section of a chunk which pairs of
 * its six faces are joined by see-through cells. The tests build chunks of a single block, carve
 * holes or set cells one at a time, and compare the resulting bits section by section. Small
 * shapes are held against pairs written out by hand, and large random ones against a plain flood
 * fill kept here for the purpose. One further test reads the links that greedyMerge leaves on the
 * chunk instead.
 */
#include <initializer_list>
#include <optional>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "MeshFixture.h"
#include "blocks/BlockIDs.h"
#include "meshing/SectionLinks.h"

namespace {

// These numbers are also the bit positions of the face mask in linksCellByCell: z == N - 1 sets 1
// (bit 0), y == N - 1 sets 32 (bit 5). Renumbering one means renumbering the other.
constexpr int FACE_POS_Z = 0, FACE_NEG_Z = 1, FACE_POS_X = 2, FACE_NEG_X = 3, FACE_NEG_Y = 4,
              FACE_POS_Y = 5;

// Air and leaves let light through; the leaves stand for a block with a cut-out tile.
SeeThroughTable airAndLeaves() {
    SeeThroughTable table{};
    table[BLOCK_AIR] = true;
    table[BLOCK_LEAVES] = true;
    return table;
}

std::unique_ptr<Chunk> filledChunk(BlockID id) {
    auto chunk =
        std::make_unique<Chunk>(glm::ivec2(0, 0), std::vector<BlockID>(Chunk::VOLUME, BlockID(id)));
    chunk->saveOnDestroy = false; // no file to write in the test's directory
    return chunk;
}

// Both ends are inclusive, so equal bounds carve one cell. Heights count from the bottom of the
// chunk, not of a section: y 40 is layer 8 of section 2.
void carve(Chunk& chunk, int x0, int x1, int y0, int y1, int z0, int z1) {
    for (int y = y0; y <= y1; ++y) {
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                chunk.setBlock(x, y, z, BLOCK_AIR);
            }
        }
    }
}

// The order within a pair and repeated pairs make no difference, since linkBit is symmetric and
// the bits are ORed together.
SectionLinkBits only(std::initializer_list<std::pair<int, int>> pairs) {
    SectionLinkBits bits = 0;
    for (const auto& [a, b] : pairs) {
        bits |= linkBit(a, b);
    }
    return bits;
}

} // namespace

TEST(SectionLinks, PairBitsAreDistinctAndSymmetric) {
    SectionLinkBits all = 0;
    for (int a = 0; a < 6; ++a) {
        EXPECT_FALSE(linked(ALL_LINKED, a, a)) << "a face is not its own pair";
        for (int b = a + 1; b < 6; ++b) {
            EXPECT_EQ(linkBit(a, b), linkBit(b, a));
            // Must come before the OR below, or each bit would collide with itself. After the 15
            // pairs, the final comparison also shows that ALL_LINKED holds no bit beyond them.
            EXPECT_EQ(all & linkBit(a, b), 0) << a << " " << b;
            all |= linkBit(a, b);
        }
    }
    EXPECT_EQ(all, ALL_LINKED);
}

TEST(SectionLinks, OpenAndSolidSectionsLinkAllOrNothing) {
    const SectionLinks air = findSectionLinks(*filledChunk(BLOCK_AIR), airAndLeaves());
    const SectionLinks stone = findSectionLinks(*filledChunk(BLOCK_STONE), airAndLeaves());
    const SectionLinks leaves = findSectionLinks(*filledChunk(BLOCK_LEAVES), airAndLeaves());
    for (int s = 0; s < COLUMN_SECTIONS; ++s) {
        EXPECT_EQ(air[s], ALL_LINKED);
        EXPECT_EQ(stone[s], 0);
        EXPECT_EQ(leaves[s], ALL_LINKED) << "light passes a cut-out tile";
    }
}

// Stone with holes carved into section 2 (y 32 ... 47); the other sections stay closed.
struct Carving {
    const char* name;
    std::vector<std::array<int, 6>> holes; // x0 x1 y0 y1 z0 z1, inclusive
    SectionLinkBits links;
};

class SectionLinksCarved : public testing::TestWithParam<Carving> {};

TEST_P(SectionLinksCarved, LinksTheFacesOfEachPocket) {
    const Carving& carving = GetParam();
    auto chunk = filledChunk(BLOCK_STONE);
    for (const auto& h : carving.holes) {
        carve(*chunk, h[0], h[1], h[2], h[3], h[4], h[5]);
    }
    const SectionLinks links = findSectionLinks(*chunk, airAndLeaves());
    for (int s = 0; s < COLUMN_SECTIONS; ++s) {
        // Holes end at y 32 or 47 at the furthest, so the neighbouring sections are still solid
        // stone and must report 0.
        EXPECT_EQ(links[s], s == 2 ? carving.links : 0) << carving.name << ", section " << s;
    }
}

// The bend's two legs share the cell (8, 40, 8), which makes them one pocket from x 0 to y 47. The
// two pockets apart lie at y 36 and y 44, so their links add up without a cross pair such as +x
// with +z. The shaft at x 15, z 0 touches four faces, hence 4 * 3 / 2 = 6 pairs. The names become
// test names, so they must be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pockets, SectionLinksCarved,
    testing::Values(
        Carving{"tunnel_along_x", {{0, 15, 40, 40, 8, 8}}, only({{FACE_POS_X, FACE_NEG_X}})},
        Carving{"bend_from_west_to_top",
                {{0, 8, 40, 40, 8, 8}, {8, 8, 40, 47, 8, 8}},
                only({{FACE_NEG_X, FACE_POS_Y}})},
        Carving{"two_pockets_apart",
                {{0, 15, 36, 36, 3, 3}, {12, 12, 44, 44, 0, 15}},
                only({{FACE_POS_X, FACE_NEG_X}, {FACE_POS_Z, FACE_NEG_Z}})},
        Carving{"a_pocket_on_one_face_links_nothing", {{0, 3, 36, 39, 6, 9}}, 0},
        Carving{"shaft_from_bottom_to_top_touching_a_side",
                {{15, 15, 32, 47, 0, 0}},
                only({{FACE_NEG_Y, FACE_POS_Y},
                      {FACE_NEG_Y, FACE_POS_X},
                      {FACE_NEG_Y, FACE_NEG_Z},
                      {FACE_POS_Y, FACE_POS_X},
                      {FACE_POS_Y, FACE_NEG_Z},
                      {FACE_POS_X, FACE_NEG_Z}})}),
    [](const testing::TestParamInfo<Carving>& info) { return std::string(info.param.name); });

// Before the program says which tiles are cut-outs, a solid chunk's sections stay linked, so a
// walk through them leaves nothing out.
TEST(SectionLinks, WithoutTheCutoutTestTheMesherLinksEverything) {
    // The rest relies on no cut-out test being installed in this process, so the test stops here
    // if one is.
    ASSERT_EQ(cutoutTileTest(), nullptr);
    auto chunk = filledChunk(BLOCK_STONE);
    const BlockCatalogue catalogue;
    chunk->greedyMerge(catalogue.registry);
    for (std::uint16_t links : chunk->sectionLinks) {
        EXPECT_EQ(links, ALL_LINKED);
    }
}

namespace {

// Cell by cell, for comparison: which faces each group of air cells of section s touches.
SectionLinkBits linksCellByCell(const Chunk& chunk, int s) {
    constexpr int N = SECTION_BLOCKS;
    std::vector<int> group(N * N * N, -1);
    SectionLinkBits links = 0;
    for (int start = 0; start < N * N * N; ++start) {
        // A cell's index is x + z * N + y * N * N within the section. In section 2, index 2184 is
        // x 8, z 8, layer 8, which is y 40 in the chunk.
        const auto at = [&](int c) {
            return chunk.getBlock(c % N, s * N + c / (N * N), c / N % N);
        };
        if (at(start) != BLOCK_AIR || group[start] >= 0) {
            continue;
        }
        std::vector<int> todo{start};
        group[start] = start;
        unsigned faces = 0;
        while (!todo.empty()) {
            const int c = todo.back();
            todo.pop_back();
            const int x = c % N, z = c / N % N, y = c / (N * N);
            faces |= (z == N - 1 ? 1u : 0u) | (z == 0 ? 2u : 0u) | (x == N - 1 ? 4u : 0u) |
                     (x == 0 ? 8u : 0u) | (y == 0 ? 16u : 0u) | (y == N - 1 ? 32u : 0u);
            const int steps[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                     {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
            for (const auto& d : steps) {
                const int nx = x + d[0], ny = y + d[1], nz = z + d[2];
                // The fill stops at the section's border: a detour through a neighbouring section
                // must not count as a link, and n would fall outside group.
                if (nx < 0 || ny < 0 || nz < 0 || nx >= N || ny >= N || nz >= N) {
                    continue;
                }
                const int n = nx + nz * N + ny * N * N;
                if (at(n) == BLOCK_AIR && group[n] < 0) {
                    group[n] = start;
                    todo.push_back(n);
                }
            }
        }
        // Done once per group, while faces holds that group's faces alone. Gathering faces over
        // the whole section would link pockets that never meet.
        for (int a = 0; a < 6; ++a) {
            for (int b = a + 1; b < 6; ++b) {
                if ((faces >> a & 1u) != 0 && (faces >> b & 1u) != 0) {
                    links |= linkBit(a, b);
                }
            }
        }
    }
    return links;
}

} // namespace

// Sparse and dense scatterings of stone, where groups wind and split; a checkerboard, where
// every air cell is a group of its own; and whole rows of stone and air, with stone scattered
// in the rest, where groups reach across layers of one block throughout.
TEST(SectionLinks, AgreeWithACellByCellFill) {
    // The fixed seed makes a failure repeatable with the same standard library. All patterns draw
    // from this one generator, so adding or reordering them changes the chunks that follow.
    std::mt19937 dice(20261221);
    struct Pattern {
        const char* name;
        double stone; // the share of stone where the pattern leaves the cell to the dice
        // An empty answer leaves the cell to the dice. The lambdas below capture nothing, which
        // lets them convert to this plain function pointer.
        std::optional<bool> (*isStone)(int x, int y, int z);
    };
    const auto scattered = [](int, int, int) { return std::optional<bool>(); };
    const auto checkerboard = [](int x, int y, int z) {
        // Lone air cells can still link faces: (15, 0, 0) has an odd sum, so it is air, and it
        // touches +x, -y and -z, giving three pairs.
        return std::optional<bool>((x + y + z) % 2 == 0);
    };
    const auto rows = [](int, int y, int z) {
        // With y 3 the whole layer is air, with y 6 it is all stone; at y 1 the row z 5 is air,
        // while z 1 is left to the dice.
        return y % 3 == 0 || z % 5 == 0 ? std::optional<bool>(y % 2 == 0) : std::nullopt;
    };
    const Pattern patterns[] = {
        {"scattered", 0.55, scattered},      {"scattered", 0.65, scattered},
        {"scattered", 0.7, scattered},       {"scattered", 0.75, scattered},
        {"checkerboard", 0.0, checkerboard}, {"rows", 0.6, rows},
    };
    for (const Pattern& pattern : patterns) {
        auto chunk = filledChunk(BLOCK_AIR);
        std::bernoulli_distribution diceStone(pattern.stone);
        for (int y = 0; y < Chunk::SIZE_Y; ++y) {
            for (int z = 0; z < SECTION_BLOCKS; ++z) {
                for (int x = 0; x < SECTION_BLOCKS; ++x) {
                    const std::optional<bool> fixed = pattern.isStone(x, y, z);
                    // The dice are thrown just for cells the pattern leaves open, so the
                    // checkerboard draws nothing and its share of 0.0 has no effect.
                    const bool stone = fixed ? *fixed : diceStone(dice);
                    chunk->setBlock(x, y, z, stone ? BLOCK_STONE : BLOCK_AIR);
                }
            }
        }
        const SectionLinks links = findSectionLinks(*chunk, airAndLeaves());
        for (int s = 0; s < COLUMN_SECTIONS; ++s) {
            EXPECT_EQ(links[s], linksCellByCell(*chunk, s))
                << pattern.name << " " << pattern.stone << ", section " << s;
        }
    }
}
