#include <initializer_list>
#include <utility>

#include <gtest/gtest.h>

#include "MeshFixture.h"
#include "blocks/BlockIDs.h"
#include "meshing/SectionLinks.h"

namespace {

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

void carve(Chunk& chunk, int x0, int x1, int y0, int y1, int z0, int z1) {
    for (int y = y0; y <= y1; ++y) {
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                chunk.setBlock(x, y, z, BLOCK_AIR);
            }
        }
    }
}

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
        EXPECT_EQ(links[s], s == 2 ? carving.links : 0) << carving.name << ", section " << s;
    }
}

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
    ASSERT_EQ(cutoutTileTest(), nullptr);
    auto chunk = filledChunk(BLOCK_STONE);
    const BlockCatalogue catalogue;
    chunk->greedyMerge(catalogue.registry);
    for (std::uint16_t links : chunk->sectionLinks) {
        EXPECT_EQ(links, ALL_LINKED);
    }
}
