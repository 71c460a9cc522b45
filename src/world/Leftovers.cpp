#include "world/Leftovers.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "world/DamagedFile.h"

bool clearLeftover(const std::string& path, std::string& reason) {
    // Nothing there is the common case, also on a read-only disk, where unlink would fail.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
        return true;
    }
    // unlink removes a link itself, never its target.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    if (errno != EISDIR && errno != EPERM) {
        reason = std::strerror(errno);
        return false;
    }
    if (::rmdir(path.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    if (errno != ENOTEMPTY && errno != EEXIST) {
        reason = std::strerror(errno);
        return false;
    }
    // Whatever is inside may be someone's: kept, not deleted.
    const std::string kept = keepDamagedFile(path, true, reason);
    if (kept.empty()) {
        return false;
    }
    std::ostringstream line;
    line << path << " is a directory that is not empty; it is moved aside as " << kept << "\n";
    std::cerr << line.str() << std::flush;
    return true;
}

void removeLeftoverTemporaries(const std::string& dir) {
    std::error_code ec;
    std::vector<std::string> stale;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().ends_with(".tmp")) {
            stale.push_back(it->path().string());
        }
    }
    // No directory yet is the normal case for a new world.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        std::cerr << "Could not look for stale temporary files in " << dir << ": " << ec.message()
                  << std::endl;
    }
    for (const std::string& path : stale) {
        std::string reason;
        if (!clearLeftover(path, reason)) {
            std::cerr << "Could not remove " << path << ": " << reason << std::endl;
        }
    }
}
