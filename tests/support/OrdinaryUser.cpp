/*
 * Runs a callable without root's rights and returns its standard error. Under root it runs in a
 * forked copy, so what it changes in memory stays in the child.
 */
#include "OrdinaryUser.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

std::string runAsOrdinaryUser(const std::function<int()>& body, int& result) {
    if (geteuid() != 0) {
        testing::internal::CaptureStderr();
        result = body();
        return testing::internal::GetCapturedStderr();
    }
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        result = -1;
        return "";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        constexpr uid_t NOBODY = 65534;
        dup2(fds[1], STDERR_FILENO);
        // Group first: once the user id is given up, the process may no longer change its group.
        if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) {
            std::_Exit(255);
        }
        const int status = body();
        std::fflush(stderr);
        std::_Exit(status);
    }
    // While the parent held its own write end open, the read loop below would never see end of
    // file.
    close(fds[1]);
    std::string err;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        err.append(buffer, std::size_t(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // 255 is reserved for the failed switch of user, so a body returning it also gives -1.
    result = WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
    if (result == -1) {
        ADD_FAILURE() << "the child could not become an ordinary user, status " << status;
    }
    return err;
}

void openToOrdinaryUsers(const std::string& dir) {
    namespace fs = std::filesystem;
    fs::permissions(dir, fs::perms::all);
}
