#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "KilledChild.h"
#include "RamDiskDir.h"
#include "RoundContents.h"
#include "SaveLoop.h"
#include "SaveReport.h"
#include "SavedFiles.h"
#include "ScratchDir.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {

// ORVALUNE_KILLS lowers the count where each kill costs more, as under the address sanitizer.
int killCount() {
    const char* setting = std::getenv("ORVALUNE_KILLS");
    const int kills = setting != nullptr ? std::atoi(setting) : 0;
    return kills > 0 ? kills : 1000;
}
// Long enough for several rounds of saves, so kills land before, inside and between them.
constexpr int LONGEST_DELAY_US = 1000;

std::vector<fs::path> temporaries() {
    std::vector<fs::path> found;
    for (const std::string& name : savesListing()) {
        if (name.ends_with(".tmp")) {
            found.push_back(name);
        }
    }
    return found;
}

using KilledRun = KilledChild<SaveReport>;

KilledRun startAndKill(long firstRound, std::chrono::microseconds delay) {
    return runUntilKilled<SaveReport>(
        [firstRound](int fd) { saveUntilKilled(firstRound, fd); },
        [](const SaveReport& r) { return r.chunkIndex == SaveReport::READY; }, delay);
}

// What the files must hold: the round each chunk's file was last seen with, and the tallies.
class KilledSaves : public testing::Test {
  protected:
    ScratchDir scratch;
    RamDiskDir ramDisk;
    std::vector<long> confirmed = std::vector<long>(SAVED_CHUNKS, 0);
    long nextRound = 1;
    int damaged = 0, cutMidWrite = 0, unreportedRenames = 0, savesDone = 0;

    void SetUp() override {
        for (int i = 0; i < SAVED_CHUNKS; ++i) {
            ASSERT_TRUE(saveRound(i, 0).saved);
        }
    }

    // Every file is its last reported save, or the save that was under way when the kill came.
    void checkFilesAfter(const KilledRun& run) {
        for (const SaveReport& save : run.reports) {
            confirmed[save.chunkIndex] = save.round;
        }
        savesDone += int(run.reports.size());
        int pendingChunk = 0;
        long pendingRound = nextRound;
        if (!run.reports.empty()) {
            const SaveReport& last = run.reports.back();
            pendingChunk = (last.chunkIndex + 1) % SAVED_CHUNKS;
            pendingRound = last.round + (pendingChunk == 0 ? 1 : 0);
        }

        for (int i = 0; i < SAVED_CHUNKS; ++i) {
            const std::vector<BlockID> bytes = readBytes(chunkFileName(i));
            if (bytes == roundContents(i, confirmed[i])) {
                continue;
            }
            if (i == pendingChunk && bytes == roundContents(i, pendingRound)) {
                // Killed after the rename, before the report.
                confirmed[i] = pendingRound;
                ++unreportedRenames;
                continue;
            }
            ++damaged;
            ADD_FAILURE() << chunkFileName(i) << " holds " << bytes.size()
                          << " bytes of neither its previous nor its new contents";
        }
        for (const fs::path& temporary : temporaries()) {
            if (temporary == chunkFileName(pendingChunk) + ".tmp") {
                ++cutMidWrite;
            } else {
                ADD_FAILURE() << "unexpected temporary " << temporary;
            }
        }
        nextRound = pendingRound + 1;
    }
};

} // namespace

TEST_F(KilledSaves, EveryFileIsTheOldOrTheNewSaveAfterAKill) {
    std::mt19937 dice(20261220);
    std::uniform_int_distribution<int> delayUs(0, LONGEST_DELAY_US);
    const int kills = killCount();
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const KilledRun run = startAndKill(nextRound, std::chrono::microseconds(delayUs(dice)));
        ASSERT_TRUE(run.ready) << "the save loop did not start";
        checkFilesAfter(run);
    }

    // The game clears what the last kill left behind when its world starts.
    { World restarted; }
    EXPECT_TRUE(temporaries().empty());
    EXPECT_EQ(damaged, 0);
    // The kills must have hit saves in flight for the test to mean anything.
    EXPECT_GT(cutMidWrite, 0);
    std::cout << kills << " kills, " << savesDone << " completed saves, " << damaged
              << " damaged files, " << cutMidWrite << " kills in the middle of a write, "
              << unreportedRenames << " kills between the rename and its report, "
              << temporaries().size() << " temporaries left" << std::endl;
}
