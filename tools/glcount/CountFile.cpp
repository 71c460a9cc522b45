#include "CountFile.h"

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const KIND_NAMES[GL_KIND_COUNT] = {"buffers", "vertex_arrays", "textures"};

// Resolved once; a path too long for the buffer disables publishing rather than truncating it.
struct Paths {
    bool resolved = false;
    bool enabled = false;
    char target[PATH_MAX] = {};
    char temporary[PATH_MAX] = {};
};

Paths& paths() {
    static Paths p;
    if (!p.resolved) {
        p.resolved = true;
        const char* target = std::getenv("GLCOUNT_FILE");
        if (target != nullptr && *target != '\0') {
            // The pid keeps the programs that pass the preload on to the game (nice, stdbuf)
            // from sharing a temporary file with it.
            const int a = std::snprintf(p.target, sizeof p.target, "%s", target);
            const int b = std::snprintf(p.temporary, sizeof p.temporary, "%s.%ld.tmp", target,
                                        static_cast<long>(getpid()));
            p.enabled = a > 0 && a < static_cast<int>(sizeof p.target) && b > 0 &&
                        b < static_cast<int>(sizeof p.temporary);
        }
    }
    return p;
}

bool writeAll(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t done = write(fd, text, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return false;
        }
        text += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

} // namespace

void publishCounts(const LiveNames (&kinds)[GL_KIND_COUNT]) {
    const Paths& p = paths();
    if (!p.enabled) {
        return;
    }
    // The game must not see errno change under it because a GL call was counted.
    const int savedErrno = errno;

    char text[512];
    int used = std::snprintf(text, sizeof text, "pid %ld\n", static_cast<long>(getpid()));
    for (int i = 0; i < GL_KIND_COUNT && used > 0 && used < static_cast<int>(sizeof text); ++i) {
        const LiveNames& k = kinds[i];
        used += std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used),
                              "%s %" PRIu64 " peak %" PRIu64 " made %" PRIu64 " deleted %" PRIu64
                              " untracked %" PRIu64 "\n",
                              KIND_NAMES[i], k.live, k.peak, k.made, k.deleted, k.untracked);
    }
    if (used > 0 && used < static_cast<int>(sizeof text)) {
        const int fd = open(p.temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const bool written = writeAll(fd, text, static_cast<std::size_t>(used));
            const bool closed = close(fd) == 0;
            if (!(written && closed && rename(p.temporary, p.target) == 0)) {
                unlink(p.temporary);
            }
        }
    }
    errno = savedErrno;
}
