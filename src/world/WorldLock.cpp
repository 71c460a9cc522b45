/*
 * Claims a world directory for this process with flock and keeps the outcome as a state, plus the
 * holder's pid or the system's reason when it is refused. The constructor works in a fixed order:
 * directory, file, lock, pid. Since the pid is written only once the lock is held, a refused start
 * leaves the holder's number readable.
 */
#include "world/WorldLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openLockFile(const std::string& path) {
    // Never through a link: the pid written below must not land in a file elsewhere.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // O_NOFOLLOW fails with ELOOP when the path ends in a symbolic link. unlink removes the link,
    // not its target, so the second open can make a plain file in its place.
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    }
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
        // A lock file that is there can be locked without write access.
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    return fd;
}

long readPid(int fd) {
    char text[32] = {};
    // One byte is held back so the zero-filled buffer stays terminated for strtol.
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) {
        return 0;
    }
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    // "812\n" gives 812; text without leading digits, zero and negative numbers all give 0, which
    // callers read as unknown.
    return end != text && pid > 0 ? pid : 0;
}

void writePid(int fd) {
    const std::string text = std::to_string(::getpid()) + "\n";
    // Best effort: the pid only makes the second game's message more helpful.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

} // namespace

// held starts as Unavailable, so the early returns only have to set why.
WorldLock::WorldLock(const std::string& worldDir) {
    const std::string saves = worldDir + "/saves";
    if (::mkdir(saves.c_str(), 0755) != 0 && errno != EEXIST) {
        why = std::strerror(errno);
        return;
    }
    fd = openLockFile(worldDir + "/" + LOCK_FILE);
    if (fd < 0) {
        why = std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            held = State::Busy;
            // Read before the close below, while fd still refers to the lock file.
            holder = readPid(fd);
        } else {
            why = std::strerror(errno);
        }
        ::close(fd);
        // Keeps the destructor from closing this number again, when it may already belong to
        // another file.
        fd = -1;
        return;
    }
    held = State::Held;
    writePid(fd);
}

WorldLock::~WorldLock() {
    // Closing the descriptor gives up the lock; the file itself stays on the disk for the next
    // start.
    if (fd >= 0) {
        ::close(fd);
    }
}

std::string WorldLock::busyMessage() const {
    const std::string who =
        holder > 0 ? "Another Orvalune (pid " + std::to_string(holder) + ")" : "Another Orvalune";
    return who + " is already playing in this directory; close it first.";
}
