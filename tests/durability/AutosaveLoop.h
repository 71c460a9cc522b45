#pragma once

#include <cstdint>

// The autosave kill test's victim, run in a forked child: starts like the game (a World with its
// save writer), takes the chunks over with the contents of round firstRound - 1, then over and
// over gives every chunk the contents of the next round, marks it changed and runs an autosave
// pass, until it is killed. After each pass an AutosaveReport goes to reportFd.
[[noreturn]] void editAndAutosaveUntilKilled(long firstRound, int reportFd);

// Sixteen bytes, so each report reaches the reader whole even when the writer is killed.
struct AutosaveReport {
    std::int64_t round;       // READY before the first pass
    std::int64_t monotonicUs; // CLOCK_MONOTONIC when the pass had handed the round over

    static constexpr std::int64_t READY = -1;
};

std::int64_t monotonicMicroseconds();
