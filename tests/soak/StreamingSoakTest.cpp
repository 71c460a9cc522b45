#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "StreamingSoak.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST(StreamingSoak, FiftyWalksOutAndBackKeepEveryEdit) {
    const auto start = std::chrono::steady_clock::now();
    // A temporary, so the game's standard output is back before the figures are printed.
    const SoakFigures figures = StreamingSoak({}).run();
    std::cout << figures << "soak took " << secondsSince(start) << " s" << std::endl;

    EXPECT_EQ(figures.cycles, 50);
    EXPECT_EQ(figures.edits, 10000u);
    EXPECT_EQ(figures.recoveredFromFiles, 10000u);
    EXPECT_EQ(figures.mismatches(), 0u);
    // The figures above mean something only if chunks really came back from disk and machines
    // really wrote blocks of their own.
    EXPECT_GT(figures.reloads, 50u * 64u);
    // The home square comes back while its saves are still queued (behind a disk that flushes
    // every file, and on the walks where the disk stalls): those chunks must come back from the
    // queued bytes.
    EXPECT_GT(figures.builtFromPendingSaves, 0u);
    EXPECT_GT(figures.autosaved, 0u);
    EXPECT_GT(figures.machinesAssembled, 0u);
    EXPECT_GT(figures.machineWrites, 0u);
}

// The soak's own check: with the saves thrown away while the seer is out, the home square comes
// back regenerated and every one of its chunks must be caught at hand-over.
TEST(StreamingSoak, LostSavesAreCaughtAtHandOver) {
    StreamingSoak::Plan plan;
    plan.cycles = 1;
    plan.edits = 400;
    plan.whileAway = [] { std::filesystem::remove_all("saves"); };
    const SoakFigures figures = StreamingSoak(plan).run();

    EXPECT_GE(figures.handOverMismatches, 64u);
    EXPECT_GE(figures.fileExistenceMismatches, 64u);
}
