/*
 * Turns the player's position and held block into a short text and back, and carries that text to
 * and from disk. Reading accepts only a regular file, takes at most READ_LIMIT bytes and gives
 * them to parsePlayerRecord, which draws words from Words and overwrites the record field by
 * field. Problems travel as text, where an empty string means none, and a file with some unusable
 * values still counts as Read. Writing formats the whole record and leaves the disk work to
 * writeFileDurably.
 */
#include "characters/PlayerDataFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "blocks/BlockTable.h"
#include "world/DamagedFile.h"
#include "world/DurableFile.h"
#include "world/QuotedText.h"
#include "world/ReadBytes.h"

namespace {

// Only the first four values count; a file larger than this is read this far.
constexpr std::size_t READ_LIMIT = 1 << 20;
// Indexed by axis for the first three; parseBlock uses entry 3.
const char* const FIELD_NAMES[] = {"the x coordinate", "the y coordinate", "the z coordinate",
                                   "the block id"};

// The whole word must be a number; a single leading '+' is taken, as stream extraction takes it.
template <class Number> std::optional<Number> parseWhole(std::string_view token) {
    // std::from_chars takes no leading '+', so one is stepped over here. In "+-5" and "++5" the
    // plus stays in place and makes the conversion fail.
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') {
        ++begin;
    }
    Number value{};
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The second test refuses a number with a tail: "12abc" converts to 12 but stops before the
    // 'a'. A value too large for the type arrives as an error.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

bool isBlockKind(BlockID id) {
    const auto table = blockTable();
    return std::any_of(table.begin(), table.end(),
                       [id](const BlockTableRow& row) { return row.id == id; });
}

// Whitespace-separated words with the line each starts on.
class Words {
  public:
    explicit Words(std::string_view text) : text(text) {}

    // Skips blanks, then takes everything up to the next blank. The word is a view into the text,
    // not a copy, so the text must outlive it. At the end the word is empty and the result false.
    bool next(std::string_view& word) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            line += text[at] == '\n';
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        word = text.substr(start, at - start);
        return !word.empty();
    }
    int currentLine() const { return line; }

  private:
    std::string_view text;
    std::size_t at = 0;
    int line = 1;
};

std::string problemAt(int line, std::string_view word, const char* what) {
    std::ostringstream out;
    out << "line " << line << ": " << quotedValue(word) << " " << what;
    return out.str();
}

std::string parseBlock(Words& words, PlayerRecord& record) {
    std::string_view word;
    if (!words.next(word)) {
        return "line " + std::to_string(words.currentLine()) + ": the file ends before " +
               FIELD_NAMES[3];
    }
    const std::optional<int> value = parseWhole<int>(word);
    if (!value) {
        return problemAt(words.currentLine(), word, "is not a block id");
    }
    // Narrowed before it is checked, so the checks see the wrapped id: 257 is judged as 1, and 256
    // becomes 0, the empty hand.
    const BlockID id = static_cast<BlockID>(*value);
    // 0 is an empty hand.
    if (id != BLOCK_AIR && !isBlockKind(id)) {
        return problemAt(words.currentLine(), word, "names no block kind");
    }
    record.selectedBlock = id;
    return "";
}

} // namespace

// The limits themselves are allowed. A NaN coordinate fails its comparison and is refused.
bool playerPositionInWorld(const glm::vec3& p) {
    return std::fabs(p.x) <= PLAYER_MAX_DISTANCE && std::fabs(p.z) <= PLAYER_MAX_DISTANCE &&
           p.y >= PLAYER_MIN_Y && p.y <= PLAYER_MAX_Y;
}

std::string parsePlayerRecord(std::string_view text, PlayerRecord& record) {
    Words words(text);
    std::string_view word;
    // Kept because the loop writes coordinates straight into the record; a refused position has to
    // be undone as a whole.
    const glm::vec3 start = record.position;
    std::string problem;
    // Ends at the first problem: "10 x 30" sets x to 10, reports "x" and leaves the y and z
    // coordinates at their defaults.
    for (int axis = 0; axis < 3 && problem.empty(); ++axis) {
        if (!words.next(word)) {
            problem = "line " + std::to_string(words.currentLine()) + ": the file ends before " +
                      FIELD_NAMES[axis];
        } else if (const std::optional<float> value = parseWhole<float>(word);
                   !value || !std::isfinite(*value)) {
            problem = problemAt(words.currentLine(), word, "is not a usable coordinate");
        } else {
            record.position[axis] = *value;
        }
    }
    // Reading stops at an unusable coordinate: the block after it keeps its default.
    const bool stopped = !problem.empty();
    // Refused whole, even when only part of it was read.
    if (!playerPositionInWorld(record.position)) {
        std::ostringstream out;
        out << "line 1: the position " << record.position.x << " " << record.position.y << " "
            << record.position.z << " lies outside the world (x and z within "
            << long(PLAYER_MAX_DISTANCE) << " of the origin, y within " << long(PLAYER_MIN_Y)
            << " ... " << long(PLAYER_MAX_Y) << "); the start position is used";
        record.position = start;
        // An earlier problem is the cause the user should see first, so the range message does not
        // replace it.
        if (problem.empty()) {
            problem = out.str();
        }
    }
    // stopped was taken before the range check, so a well-formed position outside the world does
    // not end the reading. After "2000000 70 0" the position returns to the start, yet the block
    // that follows is still read.
    if (stopped) {
        return problem;
    }
    const std::string blockProblem = parseBlock(words, record);
    return problem.empty() ? blockProblem : problem;
}

PlayerFileRead readPlayerRecord(const std::string& path, PlayerRecord& record) {
    struct stat st {};
    // A link counts as not a regular file: it is kept aside, never read or written through.
    if (::lstat(path.c_str(), &st) != 0) {
        // Only a path that does not exist counts as missing. Other failures, such as a folder that
        // may not be searched, are reported as unreadable.
        if (errno == ENOENT) {
            return {PlayerFileStatus::Missing, ""};
        }
        return {PlayerFileStatus::Unreadable, std::strerror(errno)};
    }
    if (!S_ISREG(st.st_mode)) {
        return {PlayerFileStatus::Unreadable, "it is " + describeFileType(st.st_mode)};
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<std::uint8_t> bytes(READ_LIMIT);
    std::size_t count = 0;
    if (fd < 0 || !readUpTo(fd, bytes.data(), bytes.size(), count)) {
        // Saved at once, because close may overwrite errno before the message is built.
        const int error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        return {PlayerFileStatus::Unreadable, std::strerror(error)};
    }
    ::close(fd);
    // Only the first count bytes were filled. The view points into bytes, which lives until
    // parsing is done.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), count);
    return {PlayerFileStatus::Read, parsePlayerRecord(text, record)};
}

std::string formatPlayerRecord(const PlayerRecord& record) {
    std::ostringstream out;
    // Six digits round far-out positions: 123456.789 is written as 123457, so a small step there
    // can leave the text, and with it saveLater's comparison, unchanged.
    out << record.position.x << " " << record.position.y << " " << record.position.z << "\n"
        << static_cast<int>(record.selectedBlock) << "\n";
    return out.str();
}

bool writePlayerRecord(const std::string& path, const PlayerRecord& record, std::string& reason) {
    const std::string text = formatPlayerRecord(record);
    return writeFileDurably(path, text.data(), text.size(), reason);
}
