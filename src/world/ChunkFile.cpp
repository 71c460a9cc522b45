#include "world/Chunk.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

const char* const SAVE_DIR = "saves";
const char* const CHUNK_SUFFIX = ".chunk";
const char* const TEMPORARY_SUFFIX = ".tmp";

// Saves run on the main thread only, so one fixed temporary name per chunk cannot collide.
std::string temporaryName(const std::string& filename) {
    return filename + TEMPORARY_SUFFIX;
}

bool isChunkTemporary(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    return entry.path().filename().string().ends_with(std::string(CHUNK_SUFFIX) +
                                                      TEMPORARY_SUFFIX) &&
           entry.is_regular_file(ec);
}

void reportSaveFailure(const std::string& filename, const std::string& reason) {
    std::cerr << "Could not save " << filename << ": " << reason << std::endl;
}

std::string systemReason(int error) {
    return std::strerror(error);
}

// Writes every byte or none: the caller removes the temporary file on failure.
bool writeAll(const std::string& path, const std::vector<BlockID>& blocks, int& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = errno;
        return false;
    }
    bool ok = std::fwrite(blocks.data(), 1, blocks.size(), file) == blocks.size();
    if (!ok) {
        error = errno;
    }
    // Buffered bytes may only fail to reach the disk here.
    if (std::fclose(file) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

} // namespace

std::string Chunk::getFilename() const {
    return std::string(SAVE_DIR) + "/" + std::to_string(chunkPosition.x) + "_" +
           std::to_string(chunkPosition.y) + CHUNK_SUFFIX;
}

bool Chunk::save() const {
    const std::string filename = getFilename();
    std::error_code ec;
    std::filesystem::create_directory(SAVE_DIR, ec);
    if (!ec && !std::filesystem::is_directory(SAVE_DIR, ec) && !ec) {
        ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) {
        reportSaveFailure(filename,
                          "cannot create directory " + std::string(SAVE_DIR) + ": " + ec.message());
        return false;
    }

    const std::string temporary = temporaryName(filename);
    int error = 0;
    if (!writeAll(temporary, blocks, error)) {
        std::remove(temporary.c_str());
        reportSaveFailure(filename, systemReason(error));
        return false;
    }
    if (std::rename(temporary.c_str(), filename.c_str()) != 0) {
        error = errno;
        std::remove(temporary.c_str());
        reportSaveFailure(filename, systemReason(error));
        return false;
    }
    return true;
}

bool Chunk::load() {
    const std::string filename = getFilename();
    std::FILE* file = std::fopen(filename.c_str(), "rb");
    if (file == nullptr) {
        // No file (or no saves directory) is the normal case for a chunk never unloaded;
        // anything else is worth a line.
        if (errno != ENOENT && errno != ENOTDIR) {
            std::cerr << "Could not read " << filename << ": " << systemReason(errno) << std::endl;
        }
        return false;
    }
    // Short files fill from the start and leave the rest air; bytes past the chunk are ignored.
    std::size_t count = std::fread(blocks.data(), 1, blocks.size(), file);
    bool failed = std::ferror(file) != 0;
    int error = errno;
    std::fclose(file);
    if (failed) {
        std::cerr << "Could not read " << filename << ": " << systemReason(error) << std::endl;
        std::fill(blocks.begin(), blocks.end(), BLOCK_AIR);
        return false;
    }

    // The mesher looks every id up in the registry, which has no entry for these.
    bool unknownFound = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (blocks[i] >= BLOCK_COUNT) {
            blocks[i] = BLOCK_AIR;
            unknownFound = true;
        }
    }
    if (unknownFound) {
        std::cerr << filename << " holds block ids no block kind has; they read as air"
                  << std::endl;
    }
    return true;
}

void Chunk::removeStaleTemporaries() {
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(SAVE_DIR, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (isChunkTemporary(*it)) {
            stale.push_back(it->path());
        }
    }
    // No saves directory yet is the normal case for a new world.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        std::cerr << "Could not look for stale temporary files in " << SAVE_DIR << ": "
                  << ec.message() << std::endl;
    }
    for (const std::filesystem::path& path : stale) {
        if (!std::filesystem::remove(path, ec) && ec) {
            std::cerr << "Could not remove " << path.string() << ": " << ec.message() << std::endl;
        }
    }
}
