/*
 * Creates a uniquely named scratch directory, makes it the working directory and has it removed at
 * exit; failing to create or enter it aborts.
 */
#include "FuzzWorkDir.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "FuzzCheck.h"

namespace {

std::string& workDir() {
    static std::string dir;
    return dir;
}

void removeWorkDir() {
    std::error_code ec;
    std::filesystem::remove_all(workDir(), ec);
}

} // namespace

void enterFuzzWorkDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/orvalune-fuzz-XXXXXX";
    fuzzRequire(::mkdtemp(pattern.data()) != nullptr, "cannot create a scratch directory");
    fuzzRequire(::chdir(pattern.c_str()) == 0, "cannot enter the scratch directory");
    workDir() = pattern;
    // Registered after workDir() has built its string, so the handler runs before that string is
    // destroyed.
    std::atexit(removeWorkDir);
}
