/*
 * Keeps the names of assembled machines in memory and mirrors them in a text file. load() fills
 * the list through parseAssembled, and record() rewrites the whole file through formatAssembled,
 * so those two must agree on the format. The written flag links them: it turns false when the file
 * may lag behind the list, and a later record() then writes again. The handler at the end is a
 * separate hook that passes a name on without touching the list.
 */
#include "machines/AssembledMachines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "world/DamagedFile.h"
#include "world/DurableFile.h"
#include "world/QuotedText.h"
#include "world/ReadBytes.h"

namespace {

// Seven short names; anything larger is no file the game wrote.
constexpr std::size_t MOST_BYTES = 64 * 1024;

// A function-local static is built on first use, so a handler can be installed even while other
// globals are still being initialised.
AssemblyHandler& handler() {
    static AssemblyHandler installed;
    return installed;
}

std::string lineProblem(int line, std::string_view text, const char* what) {
    return "line " + std::to_string(line) + ": " + quotedValue(text) + " " + what;
}

} // namespace

std::string parseAssembled(std::string_view text, const std::vector<std::string>& known,
                           std::vector<std::string>& names) {
    names.clear();
    std::vector<std::string> read;
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        // For a last line without a newline this steps one past the size, which ends the loop: in
        // "a\nb" the second line gives end 3 and at 4.
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The match is exact, so a trailing space or different case makes the whole text fail.
        if (std::ranges::find(known, line) == known.end()) {
            return lineProblem(number, line, "names no machine");
        }
        if (std::ranges::find(read, line) == read.end()) {
            read.emplace_back(line);
        }
    }
    // Handed over only after every line has passed, so a late bad line can't leave a partial list.
    names = std::move(read);
    return "";
}

std::string formatAssembled(const std::vector<std::string>& names) {
    std::string text = std::string(ASSEMBLED_FILE_HEADER) + "\n";
    for (const std::string& name : names) {
        text += name + "\n";
    }
    return text;
}

AssembledMachines::AssembledMachines(std::string path, std::vector<std::string> known)
    : path(std::move(path)), known(std::move(known)) {}

std::string AssembledMachines::load() {
    assembled.clear();
    // An empty list and a missing file already agree, so nothing is owed to the disk.
    written = true;
    const auto keepAside = [this](const std::string& problem, bool move) {
        std::string reason;
        const std::string kept = keepDamagedFile(path, move, reason);
        // The next record writes the file anew, with only what this run assembles.
        written = false;
        return problem + "; no machine is marked as assembled; " +
               (kept.empty() ? "it could not be kept aside: " + reason
                             : "the original is kept as " + kept);
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return ""; // a new world: nothing assembled yet is no news
        }
        return keepAside("Could not read " + path + " (" + std::strerror(errno) + ")", true);
    }
    // Checked before open(), which would block on a named pipe that has no writer.
    if (!S_ISREG(st.st_mode)) {
        return keepAside("Could not read " + path + " (it is " + describeFileType(st.st_mode) + ")",
                         true);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The extra byte tells a file of exactly MOST_BYTES, which is accepted, from a longer one.
    std::vector<std::uint8_t> bytes(MOST_BYTES + 1);
    std::size_t count = 0;
    if (fd < 0 || !readUpTo(fd, bytes.data(), bytes.size(), count)) {
        // Saved first because close() may overwrite errno.
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        return keepAside("Could not read " + path + " (" + std::strerror(error) + ")", true);
    }
    ::close(fd);
    if (count > MOST_BYTES) {
        return keepAside(path + " is larger than " + std::to_string(MOST_BYTES) + " bytes", false);
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), count);
    const std::string problem = parseAssembled(text, known, assembled);
    if (!problem.empty()) {
        return keepAside(path + " " + problem, false);
    }
    return "";
}

bool AssembledMachines::contains(const std::string& name) const {
    return std::ranges::find(assembled, name) != assembled.end();
}

bool AssembledMachines::record(const std::string& name, std::string& reason) {
    if (!contains(name)) {
        assembled.push_back(name);
        written = false;
    }
    // A known name still gets here after a failed write, so reporting the same machine again
    // retries it.
    if (written) {
        return true;
    }
    const std::string text = formatAssembled(assembled);
    written = writeFileDurably(path, text.data(), text.size(), reason);
    return written;
}

void setAssemblyHandler(AssemblyHandler h) {
    handler() = std::move(h);
}

void noteAssembled(const std::string& machine) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (handler()) {
        handler()(machine);
    }
}
