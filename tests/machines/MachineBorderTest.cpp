// Machines whose cells lie in more than one chunk, read and written across the chunk links.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "MachineFixture.h"

namespace {

// Nine empty chunks around the fixture's chunk (0, 0), linked as the world links them, addressed
// by world block coordinates.
class MachineBorderTest : public MachineTest {
  protected:
    std::array<std::array<std::unique_ptr<Chunk>, 3>, 3> around;

    MachineBorderTest() {
        for (int cx = -1; cx <= 1; ++cx) {
            for (int cz = -1; cz <= 1; ++cz) {
                if (cx != 0 || cz != 0) {
                    around[cx + 1][cz + 1] = std::make_unique<Chunk>(glm::ivec2(cx, cz));
                    clear(*around[cx + 1][cz + 1]);
                }
            }
        }
        for (int cx = -1; cx <= 1; ++cx) {
            for (int cz = -1; cz <= 1; ++cz) {
                Chunk* c = at(cx, cz);
                c->setNeighborPosX(cx < 1 ? at(cx + 1, cz) : nullptr);
                c->setNeighborNegX(cx > -1 ? at(cx - 1, cz) : nullptr);
                c->setNeighborPosZ(cz < 1 ? at(cx, cz + 1) : nullptr);
                c->setNeighborNegZ(cz > -1 ? at(cx, cz - 1) : nullptr);
            }
        }
    }
    ~MachineBorderTest() override {
        for (auto& row : around) {
            for (auto& c : row) {
                if (c) {
                    c->unlinkNeighbors();
                }
            }
        }
    }

    Chunk* at(int cx, int cz) { return cx == 0 && cz == 0 ? &chunk : around[cx + 1][cz + 1].get(); }
    static int chunkOf(int b) { return b < 0 ? -1 : (b > 15 ? 1 : 0); }
    static int localOf(int b) { return b - 16 * chunkOf(b); }
    Chunk* chunkAt(int bx, int bz) { return at(chunkOf(bx), chunkOf(bz)); }

    // Places world-addressed blocks through updateBlock and returns what they printed.
    std::string placeWorld(const std::vector<Placement>& placements) {
        std::string out;
        for (const Placement& p : placements) {
            out += place({{localOf(p.x), p.y, localOf(p.z), p.id}}, chunkAt(p.x, p.z));
        }
        return out;
    }
    BlockID blockAt(int bx, int by, int bz) {
        return chunkAt(bx, bz)->getBlock(localOf(bx), by, localOf(bz));
    }
};

// Nano Fusion with its trigger on the centre chunk's last cell towards one side: that side's
// block lies in the next chunk.
struct Side {
    const char* name;
    int x, z;   // the trigger, world coordinates
    int dx, dz; // the offset that crosses the border
};

const Side SIDES[] = {
    {"+x", 15, 8, 1, 0}, {"-x", 0, 8, -1, 0}, {"+z", 8, 15, 0, 1}, {"-z", 8, 0, 0, -1}};

std::vector<Placement> nanoCells(int x, int y, int z) {
    return {{x + 1, y, z, BLOCK_NANO1},
            {x - 1, y, z, BLOCK_NANO2},
            {x, y, z + 1, BLOCK_NANO3},
            {x, y, z - 1, BLOCK_NANO4}};
}

TEST_F(MachineBorderTest, NanoFusionAssemblesAcrossEachSideWhicheverBlockIsLast) {
    loadCatalogue();
    const std::string assembled = assembledLine(recipe(BLOCK_NANO5, "Nano Fusion"));
    constexpr int Y = 30;
    for (const Side& side : SIDES) {
        // The trigger last, in the centre chunk.
        EXPECT_EQ(placeWorld(nanoCells(side.x, Y, side.z)), "") << side.name;
        EXPECT_EQ(placeWorld({{side.x, Y, side.z, BLOCK_NANO5}}), assembled) << side.name;
        EXPECT_EQ(blockAt(side.x, Y, side.z), BLOCK_ORNAMENTAL_BRICK1) << side.name;

        // The block across the border last: the product is written in the centre chunk, the
        // trigger's, while the change was made in the next one.
        const int y = Y + 2;
        std::vector<Placement> cells = nanoCells(side.x, y, side.z);
        const auto across = std::find_if(cells.begin(), cells.end(), [&](const Placement& p) {
            return p.x == side.x + side.dx && p.z == side.z + side.dz;
        });
        const Placement last = *across;
        cells.erase(across);
        cells.push_back({side.x, y, side.z, BLOCK_NANO5});
        EXPECT_EQ(placeWorld(cells), "") << side.name;
        chunk.changed = false;
        EXPECT_NE(chunkAt(last.x, last.z), &chunk);
        EXPECT_EQ(placeWorld({last}), assembled) << side.name;
        EXPECT_EQ(blockAt(side.x, y, side.z), BLOCK_ORNAMENTAL_BRICK1) << side.name;
        EXPECT_TRUE(chunk.changed) << side.name << ": the product's chunk is saved";
    }
}

TEST_F(MachineBorderTest, ProductAboveATriggerInTheNextChunkIsWrittenThere) {
    loadCatalogue();
    // A Giga Head on the east chunk's first column; its west support lies in the centre chunk.
    EXPECT_EQ(placeWorld({{16, 50, 4, BLOCK_GIGA_HEAD}, {17, 49, 4, BLOCK_WOOD1}}), "");
    EXPECT_EQ(placeWorld({{15, 49, 4, BLOCK_WOOD1}}),
              assembledLine(recipe(BLOCK_GIGA_HEAD, "Giga Head Builder")));
    EXPECT_EQ(blockAt(16, 51, 4), BLOCK_BOX);
    EXPECT_EQ(chunk.getBlock(15, 51, 4), BLOCK_AIR);
}

TEST_F(MachineBorderTest, DestructorInTheCornerReadsTheDiagonalChunk) {
    loadCatalogue();
    int victories = 0;
    setVictoryHandler([&] { ++victories; });
    // The computer on the centre chunk's corner column: its diagonal rocket lies in (1, 1).
    constexpr int X = 15, Y = 60, Z = 15;
    std::vector<Placement> cells;
    for (const BlockRequirement& r : machineCatalogue().back().cells) {
        if (r.dx != 1 || r.dz != 1) {
            cells.push_back({X + r.dx, Y + r.dy, Z + r.dz, r.id});
        }
    }
    cells.push_back({X, Y, Z, BLOCK_COMPUTER});
    EXPECT_EQ(placeWorld(cells), "");
    EXPECT_EQ(placeWorld({{X + 1, Y, Z + 1, BLOCK_ROCKET_ICON}}),
              assembledLine(recipe(BLOCK_COMPUTER, "Black Hole Destructor")) + VICTORY);
    EXPECT_EQ(blockAt(X, Y + 2, Z), BLOCK_WTF);
    EXPECT_EQ(victories, 1);

    // Without the diagonal chunk loaded the same arrangement is never complete.
    at(1, 1)->unlinkNeighbors();
    EXPECT_EQ(placeWorld({{X, Y, Z, BLOCK_COMPUTER}}), "");
    EXPECT_EQ(victories, 1);
}

} // namespace
