#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AutosaveLoop.h"
#include "KilledChild.h"
#include "RamDiskDir.h"
#include "RoundContents.h"
#include "SavedFiles.h"
#include "ScratchDir.h"
#include "world/World.h"

namespace {

// ORVALUNE_AUTOSAVE_KILLS changes the count; each kill waits up to LONGEST_DELAY.
int killCount() {
    const char* setting = std::getenv("ORVALUNE_AUTOSAVE_KILLS");
    const int kills = setting != nullptr ? std::atoi(setting) : 0;
    return kills > 0 ? kills : 30;
}
constexpr std::int64_t LONGEST_DELAY_US = 2000000;
// The game hands a change over within a second and gives the writer the next second; here every
// edit is handed over at once, so the writer's second is the whole allowance.
constexpr std::int64_t WRITE_ALLOWANCE_US = 1000000;

using KilledRun = KilledChild<AutosaveReport>;

KilledRun startAndKill(long firstRound, std::chrono::microseconds delay) {
    return runUntilKilled<AutosaveReport>(
        [firstRound](int fd) { editAndAutosaveUntilKilled(firstRound, fd); },
        [](const AutosaveReport& r) { return r.round == AutosaveReport::READY; }, delay);
}

// The round whose contents the file holds, or -1 when it holds no round between from and to.
long roundInFile(int chunkIndex, long from, long to) {
    const std::vector<BlockID> bytes = readBytes(chunkFileName(chunkIndex));
    for (long round = to; round >= from; --round) {
        if (bytes == roundContents(chunkIndex, round)) {
            return round;
        }
    }
    return -1;
}

// What the files must hold: each chunk's round on disk so far, and the tallies.
class AutosaveKill : public testing::Test {
  protected:
    ScratchDir scratch;
    RamDiskDir ramDisk;
    std::vector<long> onDisk = std::vector<long>(SAVED_CHUNKS, 0);
    long nextRound = 1;
    int damaged = 0, behind = 0, killsWithOldEdits = 0, passes = 0;

    void SetUp() override {
        for (int i = 0; i < SAVED_CHUNKS; ++i) {
            ASSERT_TRUE(saveRound(i, 0).saved);
        }
    }

    void checkFilesAfter(const KilledRun& run) {
        passes += int(run.reports.size());
        const long lastHanded = run.reports.empty() ? nextRound - 1 : run.reports.back().round;
        // The last round handed over long enough before the kill.
        long mustHave = -1;
        for (const AutosaveReport& pass : run.reports) {
            if (pass.monotonicUs + WRITE_ALLOWANCE_US <= run.killedAtUs) {
                mustHave = pass.round;
            }
        }
        killsWithOldEdits += mustHave >= 0;

        for (int i = 0; i < SAVED_CHUNKS; ++i) {
            // Killed between a pass and its report, the file may hold the unreported round.
            const long round = roundInFile(i, onDisk[i], lastHanded + 1);
            if (round < 0) {
                ++damaged;
                ADD_FAILURE() << chunkFileName(i) << " holds no round from " << onDisk[i] << " to "
                              << lastHanded + 1;
                continue;
            }
            if (round < mustHave) {
                ++behind;
                ADD_FAILURE() << chunkFileName(i) << " holds round " << round << ", but round "
                              << mustHave << " was handed over a second before the kill";
            }
            onDisk[i] = round;
        }
        // The next run takes up from the chunks' last contents in memory.
        nextRound = lastHanded + 1;
    }
};

} // namespace

// Killed at random moments while the writer thread saves what each pass hands it: no file is ever
// damaged, none goes back to older contents, and every edit handed over more than the writer's
// allowance before the kill is on disk.
TEST_F(AutosaveKill, NoFileIsDamagedAndEveryOldEnoughEditIsOnDisk) {
    std::mt19937 dice(20261221);
    std::uniform_int_distribution<std::int64_t> delayUs(0, LONGEST_DELAY_US);
    const int kills = killCount();
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const KilledRun run = startAndKill(nextRound, std::chrono::microseconds(delayUs(dice)));
        ASSERT_TRUE(run.ready) << "the autosave loop did not start";
        checkFilesAfter(run);
    }

    // The game clears what the last kill left behind when its world starts.
    { World restarted; }
    for (const std::string& name : savesListing()) {
        EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(behind, 0);
    // The bound must have been put to the test.
    EXPECT_GT(killsWithOldEdits, 0);
    std::cout << kills << " kills, " << passes << " autosave passes, " << killsWithOldEdits
              << " kills with edits older than the allowance, " << damaged << " damaged files, "
              << behind << " files behind" << std::endl;
}
