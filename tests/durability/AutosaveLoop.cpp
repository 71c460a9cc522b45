#include "AutosaveLoop.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "RoundContents.h"
#include "world/Chunk.h"
#include "world/World.h"

namespace {

// Passes come far faster than the game's one a second, so kills land before, inside and between
// the writer's writes.
constexpr auto PASS_PERIOD = std::chrono::milliseconds(2);

void report(int fd, AutosaveReport r) {
    // A lost reader means the test is gone; SIGPIPE then ends the loop too.
    if (write(fd, &r, sizeof r) != sizeof r) {
        std::_Exit(3);
    }
}

} // namespace

std::int64_t monotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void editAndAutosaveUntilKilled(long firstRound, int reportFd) {
    World world;
    std::vector<Chunk*> chunks;
    for (int i = 0; i < SAVED_CHUNKS; ++i) {
        const glm::ivec2 p = savedChunkPosition(i);
        chunks.push_back(new Chunk(p, roundContents(i, firstRound - 1)));
        world.addChunk(chunks.back(), p.x, p.y);
    }
    report(reportFd, {AutosaveReport::READY, monotonicMicroseconds()});

    for (long round = firstRound;; ++round) {
        for (int i = 0; i < SAVED_CHUNKS; ++i) {
            chunks[i]->blocks = roundContents(i, round);
            chunks[i]->changed = true;
        }
        world.autosave();
        report(reportFd, {round, monotonicMicroseconds()});
        std::this_thread::sleep_for(PASS_PERIOD);
    }
}
