/*
 * Writes rising rounds of chunk contents to disk without end and reports each finished save
 * through a pipe, so the reader knows which round every chunk had reached when the process died.
 */
#include "SaveLoop.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "RoundContents.h"
#include "SaveReport.h"
#include "world/World.h"

namespace {

void report(int fd, SaveReport r) {
    // A lost reader means the test is gone; SIGPIPE then ends the loop too.
    if (write(fd, &r, sizeof r) != sizeof r) {
        std::_Exit(3);
    }
}

} // namespace

void saveUntilKilled(long firstRound, int reportFd) {
    World world;
    std::vector<std::unique_ptr<Chunk>> chunks;
    for (int i = 0; i < SAVED_CHUNKS; ++i) {
        chunks.push_back(std::make_unique<Chunk>(savedChunkPosition(i)));
        chunks.back()->saveOnDestroy = false;
    }
    report(reportFd, {SaveReport::READY, std::int32_t(firstRound)});

    for (long round = firstRound;; ++round) {
        for (int i = 0; i < SAVED_CHUNKS; ++i) {
            chunks[i]->blocks = roundContents(i, round);
            if (!chunks[i]->save()) {
                std::_Exit(1);
            }
            // Sent only after save() has succeeded, so a kill between the two leaves the file one
            // round ahead of the last report.
            report(reportFd, {i, std::int32_t(round)});
        }
    }
}
