#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// A fresh working directory for the life of the object: chunks save themselves when destroyed
// and load when built, so a benchmark must neither read nor litter the directory it started in.
class EmptyWorkingDir {
  public:
    EmptyWorkingDir() : previous(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvalune-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch directory in " + pattern);
        }
        dir = pattern;
        std::filesystem::current_path(dir);
    }
    ~EmptyWorkingDir() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
    EmptyWorkingDir(const EmptyWorkingDir&) = delete;
    EmptyWorkingDir& operator=(const EmptyWorkingDir&) = delete;

  private:
    std::filesystem::path previous;
    std::filesystem::path dir;
};
