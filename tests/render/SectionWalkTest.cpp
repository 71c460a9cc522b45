#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "world/SectionLinkBits.h"
#include "render/SectionWalk.h"

namespace {

constexpr int POS_Z = 0, NEG_Z = 1, POS_X = 2, NEG_X = 3, NEG_Y = 4, POS_Y = 5;

// Columns of sections, all closed unless opened; the walk sees every box unless told otherwise.
struct Columns {
    std::map<std::pair<int, int>, SectionWalk::Links> links;

    SectionWalk::Links& at(int x, int z) {
        auto [it, fresh] = links.try_emplace({x, z});
        if (fresh) {
            it->second.fill(0);
        }
        return it->second;
    }
    std::vector<SectionWalk::Column> list() {
        std::vector<SectionWalk::Column> columns;
        for (auto& [at, l] : links) {
            columns.push_back({{at.first, at.second}, &l});
        }
        return columns;
    }
};

const SectionWalk::BoxTest everything = [](const glm::vec3&, const glm::vec3&) { return true; };

// The middle of section y of column (x, z).
glm::vec3 inside(int x, int y, int z) {
    return glm::vec3(x * 16 + 8, y * 16 + 8, z * 16 + 8);
}

bool reached(const SectionWalk& walk, int x, int y, int z) {
    return (walk.reached({x, z}) >> y & 1u) != 0;
}

} // namespace

TEST(SectionWalk, OpenColumnsAreAllReached) {
    Columns columns;
    for (int x = -2; x <= 2; ++x) {
        for (int z = -2; z <= 2; ++z) {
            columns.at(x, z).fill(ALL_LINKED);
        }
    }
    SectionWalk walk;
    ASSERT_TRUE(walk.walk(columns.list(), inside(0, 3, 0), everything));
    EXPECT_EQ(walk.reachedCount(), 25 * 8);
}

// A closed room: the sections around it are entered, since their faces towards it show, but
// nothing beyond them.
TEST(SectionWalk, AClosedRoomSeesOnlyTheSectionsAroundIt) {
    Columns columns;
    for (int x = -2; x <= 2; ++x) {
        for (int z = -2; z <= 2; ++z) {
            columns.at(x, z);
        }
    }
    SectionWalk walk;
    ASSERT_TRUE(walk.walk(columns.list(), inside(0, 3, 0), everything));
    EXPECT_EQ(walk.reachedCount(), 7);
    EXPECT_TRUE(reached(walk, 0, 3, 0));
    EXPECT_TRUE(reached(walk, 1, 3, 0));
    EXPECT_TRUE(reached(walk, 0, 2, 0));
    EXPECT_FALSE(reached(walk, 2, 3, 0));
    EXPECT_FALSE(reached(walk, 1, 3, 1));
}

// A tunnel runs +x from the eye, turns +z, then comes back -x: a line of sight never turns
// back, so the returning leg is not seen.
TEST(SectionWalk, ALineOfSightNeverTurnsBack) {
    Columns columns;
    for (int x = 0; x <= 3; ++x) {
        for (int z = 0; z <= 2; ++z) {
            columns.at(x, z);
        }
    }
    for (int x = 1; x <= 2; ++x) {
        columns.at(x, 0)[0] = linkBit(NEG_X, POS_X);
        columns.at(x, 2)[0] = linkBit(NEG_X, POS_X);
    }
    columns.at(3, 0)[0] = linkBit(NEG_X, POS_Z);
    columns.at(3, 1)[0] = linkBit(NEG_Z, POS_Z);
    columns.at(3, 2)[0] = linkBit(NEG_Z, NEG_X);
    SectionWalk walk;
    ASSERT_TRUE(walk.walk(columns.list(), inside(0, 0, 0), everything));
    EXPECT_TRUE(reached(walk, 3, 0, 0));
    EXPECT_TRUE(reached(walk, 3, 0, 2)) << "the corner, straight on along +x then +z";
    EXPECT_FALSE(reached(walk, 2, 0, 2)) << "behind the corner, back along -x";
    EXPECT_FALSE(reached(walk, 0, 0, 2));
    EXPECT_FALSE(reached(walk, 2, 0, 1)) << "rock beside the first leg, which touches no side";
}

TEST(SectionWalk, SectionsOutOfViewAreNotEntered) {
    Columns columns;
    for (int x = -2; x <= 2; ++x) {
        columns.at(x, 0).fill(ALL_LINKED);
    }
    const SectionWalk::BoxTest eastOnly = [](const glm::vec3& min, const glm::vec3&) {
        return min.x >= 0.0f;
    };
    SectionWalk walk;
    ASSERT_TRUE(walk.walk(columns.list(), inside(0, 3, 0), eastOnly));
    EXPECT_EQ(walk.reached({-1, 0}), 0);
    EXPECT_EQ(walk.reached({2, 0}), 0xFF);
}

// Seen from above, every line of sight comes down through the top layer.
TEST(SectionWalk, FromAboveTheWalkComesDownThroughTheTop) {
    Columns columns;
    for (int x = 0; x <= 3; ++x) {
        columns.at(x, 0)[7] = linkBit(POS_Y, NEG_Y);
    }
    columns.at(1, 0)[6] = linkBit(POS_Y, POS_X);
    SectionWalk walk;
    ASSERT_TRUE(walk.walk(columns.list(), glm::vec3(8.0f, 200.0f, 8.0f), everything));
    for (int x = 0; x <= 3; ++x) {
        EXPECT_EQ(walk.reached({x, 0}) & 0b11000000, 0b11000000) << x;
    }
    EXPECT_FALSE(reached(walk, 1, 5, 0));
    EXPECT_TRUE(reached(walk, 2, 6, 0)) << "on from the bend, sideways";
}

// A column not loaded hides nothing: the walk goes through it to the loaded ones beyond.
TEST(SectionWalk, MissingColumnsAreOpen) {
    Columns columns;
    columns.at(0, 0).fill(ALL_LINKED);
    columns.at(3, 0);
    SectionWalk walk;
    ASSERT_TRUE(walk.walk(columns.list(), inside(0, 3, 0), everything));
    EXPECT_TRUE(reached(walk, 3, 3, 0));
    EXPECT_TRUE(reached(walk, 3, 0, 0));
}

TEST(SectionWalk, AnEyeOutsideTheColumnsDrawsEverything) {
    Columns columns;
    columns.at(0, 0);
    SectionWalk walk;
    EXPECT_FALSE(walk.walk(columns.list(), inside(5, 3, 0), everything));
    EXPECT_EQ(walk.reached({0, 0}), 0xFF);
    EXPECT_FALSE(walk.walk({}, inside(0, 3, 0), everything));
}
