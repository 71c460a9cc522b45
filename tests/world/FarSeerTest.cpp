// A player file may hold any finite position; the world must still request its square of chunks
// without an out-of-range float conversion or an overflowing request window.
#include <gtest/gtest.h>

#include <set>

#include "ScratchDir.h"
#include "world/World.h"

namespace {

// axis 0 is x, axis 1 is z.
std::set<int> along(const World& world, int axis) {
    std::set<int> values;
    for (const glm::ivec2& p : world.queuedChunks) {
        values.insert(p[axis]);
    }
    return values;
}

bool consecutive(const std::set<int>& values) {
    return !values.empty() && *values.rbegin() - *values.begin() + 1 == int(values.size());
}

TEST(FarSeer, ASeerBeyondTheIntRangeRequestsAClampedSquare) {
    ScratchDir scratch;
    World world;
    world.generateAt(glm::vec3(1e30f, 64.0f, -1e30f));

    EXPECT_EQ(world.queuedChunks.size(), 64u);
    const std::set<int> xs = along(world, 0);
    const std::set<int> zs = along(world, 1);
    EXPECT_EQ(xs.size(), 8u);
    EXPECT_EQ(zs.size(), 8u);
    EXPECT_TRUE(consecutive(xs));
    EXPECT_TRUE(consecutive(zs));
    // Far along +x and along -z, as the seer is.
    EXPECT_GT(*xs.begin(), 1 << 20);
    EXPECT_LT(*zs.rbegin(), -(1 << 20));
}

} // namespace
