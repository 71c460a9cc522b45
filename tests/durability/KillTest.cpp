#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "KilledChild.h"
#include "RoundContents.h"
#include "SaveLoop.h"
#include "SaveReport.h"
#include "SavedFiles.h"

namespace fs = std::filesystem;

namespace {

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

// What the files must hold: the round each chunk's file was last seen with, and the tallies.
class KilledSaves : public KilledVictims<SaveReport> {
  protected:
    std::vector<long> confirmed = std::vector<long>(SAVED_CHUNKS, 0);
    int damaged = 0, cutMidWrite = 0, unreportedRenames = 0, savesDone = 0;

    // Every file is its last reported save, or the save that was under way when the kill came.
    void checkFilesAfter(const KilledRun& run) override {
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
    // ORVALUNE_KILLS lowers the count where each kill costs more, as under the address sanitizer.
    const int kills = killCount("ORVALUNE_KILLS", 1000);
    ASSERT_NO_FATAL_FAILURE(
        killAtRandomMoments(20261220, kills, LONGEST_DELAY_US, saveUntilKilled,
                            [](const SaveReport& r) { return r.chunkIndex == SaveReport::READY; }));

    expectRestartRemovesTemporaries();
    EXPECT_EQ(damaged, 0);
    // The kills must have hit saves in flight for the test to mean anything.
    EXPECT_GT(cutMidWrite, 0);
    std::cout << kills << " kills, " << savesDone << " completed saves, " << damaged
              << " damaged files, " << cutMidWrite << " kills in the middle of a write, "
              << unreportedRenames << " kills between the rename and its report, "
              << temporaries().size() << " temporaries left" << std::endl;
}
