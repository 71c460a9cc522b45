#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// Moves the test onto the RAM disk when there is one, for its own lifetime. A kill loses no byte
// that reached the page cache, so the disk under it does not matter; but on ext4 a rename over a
// file waits for the new file's data to be written, and a thousand runs would take far longer.
class RamDiskDir {
  public:
    RamDiskDir() : previous(std::filesystem::current_path()) {
        std::string pattern = "/dev/shm/orvalune-kill-XXXXXX";
        if (std::filesystem::is_directory("/dev/shm") && mkdtemp(pattern.data()) != nullptr) {
            dir = pattern;
            std::filesystem::current_path(dir);
        }
    }
    ~RamDiskDir() {
        std::filesystem::current_path(previous);
        if (!dir.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    }
    RamDiskDir(const RamDiskDir&) = delete;
    RamDiskDir& operator=(const RamDiskDir&) = delete;

  private:
    std::filesystem::path previous;
    std::filesystem::path dir;
};
