#pragma once

#include <filesystem>

// Runs a test in a fresh empty working directory (saves/ and playerdata.txt land there) and
// returns to the previous one afterwards.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return dir; }
    // Links the repository's src/imports here, so shaders and textures load by their run-time
    // paths.
    void linkImports() const;

  private:
    std::filesystem::path previous;
    std::filesystem::path dir;
};

// The repository root, for reading committed assets.
std::filesystem::path sourceDir();
