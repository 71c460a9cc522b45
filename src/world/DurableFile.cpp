#include "world/DurableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "world/Leftovers.h"

namespace {

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool syncParentDirectory(const std::string& path, std::string& reason) {
    const int dir = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const bool ok = ::fsync(dir) == 0;
    if (!ok) {
        reason = std::strerror(errno);
    }
    ::close(dir);
    return ok;
}

namespace {

// Made anew for every write, never opened through a link or over another file: whatever stands
// at the name (a leftover of a killed game, a link, a directory) is cleared first.
int openTemporary(const std::string& path, const std::string& temporary, std::string& reason) {
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    // A few tries: something may reappear at the name between the clearing and the open.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::open(temporary.c_str(), FLAGS, 0644);
        if (fd >= 0) {
            return fd;
        }
        if (errno == EEXIST) {
            if (!clearLeftover(temporary, reason)) {
                reason = "cannot clear " + temporary + ": " + reason;
                return -1;
            }
        } else if (errno == ENOENT) {
            // The first save of a new world makes the directory (one level).
            const std::string parent = parentOf(path);
            if (::mkdir(parent.c_str(), 0755) != 0 && errno != EEXIST) {
                reason = "cannot create directory " + parent + ": " + std::strerror(errno);
                return -1;
            }
            std::string ignored;
            syncParentDirectory(parent, ignored);
        } else {
            break;
        }
    }
    reason = std::strerror(errno);
    return -1;
}

} // namespace

bool writeFileDurably(const std::string& path, const void* data, std::size_t size,
                      std::string& reason) {
    const std::string temporary = path + ".tmp";
    const int fd = openTemporary(path, temporary, reason);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        std::remove(temporary.c_str());
        reason = std::strerror(error);
        return false;
    }
    return syncParentDirectory(path, reason);
}
