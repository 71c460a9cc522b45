#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AutosaveLoop.h"
#include "RamDiskDir.h"
#include "RoundContents.h"
#include "SavedFiles.h"
#include "ScratchDir.h"
#include "world/World.h"

// One run of a forked victim, from its start to the kill: the victim writes fixed-size Reports to
// the pipe it is given, a ready one first; it is killed delay after that one arrived.
template <class Report> struct KilledChild {
    bool ready = false;
    std::vector<Report> reports; // after the ready one
    std::int64_t killedAtUs = 0; // CLOCK_MONOTONIC
};

// victim(fd) must not return; isReady tells the first report apart. Call only while this process
// has no other thread, so that the child may run ordinary code.
template <class Report, class Victim, class IsReady>
KilledChild<Report> runUntilKilled(Victim victim, IsReady isReady,
                                   std::chrono::microseconds delay) {
    KilledChild<Report> run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return run;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        victim(fds[1]);
    }
    close(fds[1]);

    Report report{};
    // Killed only once it has started like the game, past its cleanup of old temporaries.
    run.ready = read(fds[0], &report, sizeof report) == sizeof report && isReady(report);
    if (run.ready) {
        std::this_thread::sleep_for(delay);
    }
    run.killedAtUs = monotonicMicroseconds();
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Read in one go: the pipe holds every report the victim wrote before it died.
    std::vector<char> bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    run.reports.resize(bytes.size() / sizeof(Report));
    if (!run.reports.empty()) {
        std::memcpy(run.reports.data(), bytes.data(), run.reports.size() * sizeof(Report));
    }
    close(fds[0]);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        ADD_FAILURE() << "the victim ended by itself, status " << status;
    }
    return run;
}

// The number of kills: the environment variable's, when it holds a positive number, else fallback.
inline int killCount(const char* variable, int fallback) {
    const char* setting = std::getenv(variable);
    const int kills = setting != nullptr ? std::atoi(setting) : 0;
    return kills > 0 ? kills : fallback;
}

// The kill tests' common ground: saves/ (on the RAM disk when there is one) starts with every
// chunk saved with round 0, and a victim is started and killed over and over, each one taking up
// at nextRound.
template <class Report> class KilledVictims : public testing::Test {
  protected:
    ScratchDir scratch;
    RamDiskDir ramDisk;
    long nextRound = 1;

    void SetUp() override {
        for (int i = 0; i < SAVED_CHUNKS; ++i) {
            ASSERT_TRUE(saveRound(i, 0).saved);
        }
    }

    // Checks the files after one killed run and moves nextRound on.
    virtual void checkFilesAfter(const KilledChild<Report>& run) = 0;

    // Runs victim(nextRound, fd) kills times, each killed a random delay of 0 to longestUs
    // microseconds (drawn by dice seeded with seed) after its ready report, and checks the files
    // after every run. Call it through ASSERT_NO_FATAL_FAILURE.
    template <class DelayUs, class Victim, class IsReady>
    void killAtRandomMoments(std::uint32_t seed, int kills, DelayUs longestUs, Victim victim,
                             IsReady isReady) {
        std::mt19937 dice(seed);
        std::uniform_int_distribution<DelayUs> delayUs(0, longestUs);
        for (int k = 0; k < kills; ++k) {
            SCOPED_TRACE("kill " + std::to_string(k));
            const long firstRound = nextRound;
            const KilledChild<Report> run =
                runUntilKilled<Report>([&victim, firstRound](int fd) { victim(firstRound, fd); },
                                       isReady, std::chrono::microseconds(delayUs(dice)));
            ASSERT_TRUE(run.ready) << "the victim did not start";
            checkFilesAfter(run);
        }
    }

    // The game clears what the last kill left behind when its world starts.
    void expectRestartRemovesTemporaries() {
        { World restarted; }
        for (const std::string& name : savesListing()) {
            EXPECT_FALSE(name.ends_with(".tmp")) << name;
        }
    }
};
