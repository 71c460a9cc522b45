#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "AutosaveLoop.h"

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
