/*
 * Works out where assets may lie and moves the process into its world directory, taking filesystem
 * failures as error codes. Once enterWorldDir succeeds, relative paths, the first asset candidate
 * included, resolve against the new directory.
 */
#include "app/GameFiles.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

bool sameDir(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // A path that does not exist sets ec and compares as false.
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

} // namespace

std::vector<fs::path> assetDirCandidates(const fs::path& program, const fs::path& sourceTree,
                                         const fs::path& buildTree) {
    std::vector<fs::path> dirs{"src/imports"};
    const fs::path programDir = program.parent_path();
    if (sameDir(programDir, buildTree)) {
        dirs.push_back(sourceTree / "src" / "imports");
    }
    if (!programDir.empty()) {
        // For /usr/bin/game this gives /usr/share/orvalune.
        dirs.push_back(programDir.parent_path() / "share" / "orvalune");
    }
    return dirs;
}

fs::path runningProgram() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

bool enterWorldDir(const fs::path& dir, std::ostream& report) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An existing directory is no error, so ec stays clear.
    if (!ec) {
        fs::current_path(dir, ec);
    }
    if (ec) {
        report << "Cannot use the world directory " << dir.string() << ": " << ec.message()
               << std::endl;
        return false;
    }
    return true;
}
