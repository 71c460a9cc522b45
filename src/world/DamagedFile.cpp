/*
 * Sets a damaged file aside by choosing an unused name beside it, then renaming, hard-linking or
 * copying the file to that name. The directory is flushed last, once the new name exists in it.
 */
#include "world/DamagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "world/DurableFile.h"

namespace {

// Only ENOENT counts as free. lstat does not follow links, so a dangling link still occupies its
// name.
bool nameIsFree(const std::string& name) {
    struct stat st {};
    return ::lstat(name.c_str(), &st) != 0 && errno == ENOENT;
}

std::string freeDamagedName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int n = 1; !nameIsFree(name); ++n) {
        name = path + ".damaged." + std::to_string(n);
    }
    return name;
}

bool copyFile(const std::string& from, const std::string& to, std::string& reason) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    // File systems without hard links get a real copy.
    std::error_code ec;
    if (!std::filesystem::copy_file(from, to, ec)) {
        reason = ec.message();
        return false;
    }
    return true;
}

} // namespace

std::string keepDamagedFile(const std::string& path, bool move, std::string& reason) {
    const std::string name = freeDamagedName(path);
    if (move) {
        // rename would silently replace a file already at the target, hence the search for a free
        // name first.
        if (std::rename(path.c_str(), name.c_str()) != 0) {
            reason = std::strerror(errno);
            return "";
        }
    } else if (!copyFile(path, name, reason)) {
        return "";
    }
    // The file already has its new name here, so a failed flush neither changes the result nor
    // touches reason.
    std::string ignored;
    syncParentDirectory(name, ignored);
    return name;
}

std::string describeFileType(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return "a directory";
    case S_IFIFO:
        return "a FIFO";
    case S_IFCHR:
    case S_IFBLK:
        return "a device";
    case S_IFSOCK:
        return "a socket";
    case S_IFLNK:
        return "a symbolic link";
    case S_IFREG:
        return "a regular file";
    default:
        return "not a plain file";
    }
}
