#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "AutosaveLoop.h"
#include "KilledChild.h"
#include "RoundContents.h"
#include "SavedFiles.h"

namespace {

// Each kill waits up to this long.
constexpr std::int64_t LONGEST_DELAY_US = 2000000;
// The game hands a change over within a second and gives the writer the next second; here every
// edit is handed over at once, so the writer's second is the whole allowance.
constexpr std::int64_t WRITE_ALLOWANCE_US = 1000000;

using KilledRun = KilledChild<AutosaveReport>;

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
class AutosaveKill : public KilledVictims<AutosaveReport> {
  protected:
    std::vector<long> onDisk = std::vector<long>(SAVED_CHUNKS, 0);
    int damaged = 0, behind = 0, killsWithOldEdits = 0, passes = 0;

    void checkFilesAfter(const KilledRun& run) override {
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
    // ORVALUNE_AUTOSAVE_KILLS changes the count.
    const int kills = killCount("ORVALUNE_AUTOSAVE_KILLS", 30);
    ASSERT_NO_FATAL_FAILURE(killAtRandomMoments(
        20261221, kills, LONGEST_DELAY_US, editAndAutosaveUntilKilled,
        [](const AutosaveReport& r) { return r.round == AutosaveReport::READY; }));

    expectRestartRemovesTemporaries();
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(behind, 0);
    // The bound must have been put to the test.
    EXPECT_GT(killsWithOldEdits, 0);
    std::cout << kills << " kills, " << passes << " autosave passes, " << killsWithOldEdits
              << " kills with edits older than the allowance, " << damaged << " damaged files, "
              << behind << " files behind" << std::endl;
}
