#include "world/Chunk.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "world/DamagedFile.h"
#include "world/DurableFile.h"
#include "world/Leftovers.h"
#include "world/ReadBytes.h"

namespace {

const char* const SAVE_DIR = "saves";
const char* const CHUNK_SUFFIX = ".chunk";

// For each byte of a file: 1 when no block kind has that id, and the block it reads as.
constexpr std::array<std::uint8_t, 256> UNKNOWN_ID = [] {
    std::array<std::uint8_t, 256> table{};
    for (int id = BLOCK_COUNT; id < 256; ++id) {
        table[id] = 1;
    }
    return table;
}();
constexpr std::array<BlockID, 256> READ_AS = [] {
    std::array<BlockID, 256> table{};
    for (int id = 0; id < BLOCK_COUNT; ++id) {
        table[id] = BlockID(id);
    }
    return table;
}();

std::string systemReason(int error) {
    return std::strerror(error);
}

// Moves or copies a damaged file aside and says so in one line. Returns false when the file
// could be neither, so that it must not be written over.
bool reportDamaged(const std::string& filename, const std::string& problem, bool move) {
    std::string reason;
    const std::string kept = keepDamagedFile(filename, move, reason);
    std::ostringstream line;
    if (kept.empty()) {
        line << problem << "; it could not be kept aside (" << reason
             << "), so the game will not write over it\n";
    } else {
        line << problem << "; the original is kept as " << kept << "\n";
    }
    std::cerr << line.str() << std::flush;
    return !kept.empty();
}

} // namespace

std::string Chunk::getFilename() const {
    return fileNameFor(chunkPosition);
}

std::string Chunk::fileNameFor(const glm::ivec2& position) {
    return std::string(SAVE_DIR) + "/" + std::to_string(position.x) + "_" +
           std::to_string(position.y) + CHUNK_SUFFIX;
}

bool Chunk::save() const {
    const std::string filename = getFilename();
    std::string reason;
    if (!writeFileDurably(filename, blocks.data(), blocks.size(), reason)) {
        std::cerr << "Could not save " << filename << ": " << reason << std::endl;
        return false;
    }
    return true;
}

bool Chunk::loadBytes(const std::uint8_t* data, std::size_t size) {
    const std::size_t count = std::min(size, blocks.size());
    std::copy(data, data + count, blocks.begin());
    std::fill(blocks.begin() + static_cast<std::ptrdiff_t>(count), blocks.end(), BLOCK_AIR);
    // The mesher looks every id up in the registry, which has no entry for these. Table
    // look-ups rather than comparisons: the loop runs over every byte of every file (and of every
    // fuzz input, where each comparison would be traced).
    unsigned unknownFound = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const BlockID id = blocks[i];
        unknownFound |= UNKNOWN_ID[id];
        blocks[i] = READ_AS[id];
    }
    return unknownFound != 0;
}

bool Chunk::load() {
    const std::string filename = getFilename();
    struct stat st {};
    // The file itself, not what a link points to: a link is kept aside like any other file that
    // is not a chunk file, so no save writes through it.
    if (::lstat(filename.c_str(), &st) != 0) {
        // No file (or no saves directory) is the normal case for a chunk never unloaded.
        if (errno == ENOENT || errno == ENOTDIR) {
            return false;
        }
        protectFile = !reportDamaged(
            filename, "Could not read " + filename + ": " + systemReason(errno), true);
        return false;
    }
    // Never opened: a FIFO would block the worker and a device never ends.
    if (!S_ISREG(st.st_mode)) {
        protectFile = !reportDamaged(
            filename, filename + " is " + describeFileType(st.st_mode) + ", not a chunk file",
            true);
        return false;
    }

    const int fd = ::open(filename.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<std::uint8_t> bytes(VOLUME);
    std::size_t count = 0;
    if (fd < 0 || !readUpTo(fd, bytes.data(), bytes.size(), count)) {
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        protectFile = !reportDamaged(
            filename, "Could not read " + filename + ": " + systemReason(error), true);
        return false;
    }
    ::close(fd);

    if (st.st_size != VOLUME) {
        std::ostringstream problem;
        problem << filename << " is " << st.st_size << " bytes long, not " << VOLUME;
        reportDamaged(filename, problem.str(), false);
    }
    if (loadBytes(bytes.data(), count)) {
        std::cerr << filename << " holds block ids no block kind has; they read as air"
                  << std::endl;
    }
    return true;
}

void Chunk::removeStaleTemporaries() {
    removeLeftoverTemporaries(SAVE_DIR);
}
