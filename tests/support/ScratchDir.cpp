/*
 * Moves the whole process into a new temporary directory, and back out before deleting it.
 */
#include "ScratchDir.h"

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

ScratchDir::ScratchDir() : previous(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "orvalune-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
    dir = mkdtemp(pattern.data());
    fs::current_path(dir);
}

ScratchDir::~ScratchDir() {
    fs::current_path(previous);
    std::error_code ignored;
    // A test may have taken permissions away, and remove_all must be able to list and empty each
    // directory.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(dir, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(dir, ignored);
}

void ScratchDir::linkImports() const {
    fs::create_directories(dir / "src");
    fs::create_directory_symlink(sourceDir() / "src" / "imports", dir / "src" / "imports");
}

fs::path sourceDir() {
    return ORVALUNE_SOURCE_DIR;
}
