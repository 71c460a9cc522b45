/*
 * Checks the per-frame timing helpers and creature despawning without opening a window. The
 * counters and the loading time belong to the caller and are changed in place through the helpers,
 * so each test owns its state and steps it frame by frame. Pacing and motion slicing are checked
 * as plain tables of input and expected result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/FrameTicks.h"

namespace {

struct FrameLog {
    std::vector<int> holeFrames;
    std::vector<int> upkeepFrames;
    std::vector<int> linkFrames;
};

// Drives the counters from their start values exactly as the window does, frame by frame.
FrameLog runFrames(int frames) {
    // The start values set the phase: holeTick at 1 fires on the very first frame, while
    // unloadTick at 40 holds the first upkeep back until frame 40.
    int unloadTick = 40, secTick = 0, holeTick = 1;
    FrameLog log;
    for (int frame = 1; frame <= frames; ++frame) {
        const UpkeepTick tick = advanceUpkeepTick(unloadTick, secTick);
        if (tick.upkeep) {
            log.upkeepFrames.push_back(frame);
        }
        if (tick.link) {
            log.linkFrames.push_back(frame);
        }
        if (advanceHoleTick(holeTick)) {
            log.holeFrames.push_back(frame);
        }
    }
    return log;
}

} // namespace

TEST(FrameTicks, HoleRendersOnFrameOneThenEveryTenth) {
    const FrameLog log = runFrames(31);
    EXPECT_EQ(log.holeFrames, (std::vector<int>{1, 11, 21, 31}));
}

TEST(FrameTicks, UpkeepEveryFortiethFrameAndLinkingEveryFourHundredth) {
    const FrameLog log = runFrames(800);
    ASSERT_EQ(log.upkeepFrames.size(), 20u);
    EXPECT_EQ(log.upkeepFrames.front(), 40);
    EXPECT_EQ(log.upkeepFrames[1], 80);
    // Linking falls on every tenth upkeep: 10 * 40 = 400.
    EXPECT_EQ(log.linkFrames, (std::vector<int>{400, 800}));
}

TEST(FrameTicks, LoadingEndsOnceWhenTheTimeRunsOut) {
    bool loaded = false;
    // 16 / 0.5 gives 32 frames, and both values are exact in binary, so no rounding shifts the
    // end. Frames 33 to 40 show that a set loaded flag prevents a second ending.
    float remaining = 16.0f;
    int endings = 0;
    int endFrame = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        if (advanceLoading(loaded, remaining, 0.5f)) {
            ++endings;
            endFrame = frame;
        }
    }
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(endFrame, 32);
    EXPECT_TRUE(loaded);
}

TEST(FrameTicks, SlowFirstFrameEndsLoadingAtOnce) {
    bool loaded = false;
    float remaining = 16.0f;
    EXPECT_TRUE(advanceLoading(loaded, remaining, 17.5f));
    EXPECT_FALSE(advanceLoading(loaded, remaining, 1.0f));
}

TEST(FrameTicks, PacingSleepsUpToEightMilliseconds) {
    const std::pair<int, int> cases[] = {{0, 8}, {3, 5}, {7, 1}, {8, 0}, {25, 0}};
    for (auto [frameTime, sleep] : cases) {
        EXPECT_EQ(pacingSleepMs(frameTime), sleep) << "frame of " << frameTime << " ms";
    }
}

TEST(FrameTicks, LongFramesMoveTheCharactersInShortSlices) {
    // Slices are at most 1/60 s long: 0.02 * 60 = 1.2 rounds up to 2. The count stays between 1,
    // even for negative time, and 1200, where 1000 s would otherwise need 60000.
    const std::pair<float, int> cases[] = {{0.008f, 1}, {1.0f / 60.0f, 1}, {0.02f, 2},
                                           {1.0f, 60},  {1000.0f, 1200},   {-1.0f, 1}};
    for (auto [dt, slices] : cases) {
        EXPECT_EQ(motionSlices(dt), slices) << "frame of " << dt << " s";
    }
}

namespace {
struct Creature {
    glm::vec3 position;
};
} // namespace

TEST(FrameTicks, DespawnDropsCreaturesSixtyFourBlocksAwayAndRechecksTheSlot) {
    // The limit itself is dropped: 64 goes, 63.9 stays. These objects live on the stack, so
    // despawning may only remove pointers, not delete.
    Creature nearA{{10, 0, 0}}, atLimit{{64, 0, 0}}, justInside{{63.9f, 0, 0}}, far1{{0, 0, 100}},
        far2{{-80, 0, 0}};
    std::vector<Creature*> list{&nearA, &far1, &far2, &justInside, &atLimit};
    despawnFarCreatures(list, glm::vec3(0.0f));
    // far1's slot takes the last entry (atLimit, also dropped), then justInside.
    EXPECT_EQ(list, (std::vector<Creature*>{&nearA, &justInside}));
}
