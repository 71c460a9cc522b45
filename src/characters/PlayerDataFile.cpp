#include "characters/PlayerDataFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "blocks/BlockTable.h"

namespace {

constexpr int VALUE_COUNT = 4; // x, y, z, block

// The whole word must be a number; a single leading '+' is taken, as stream extraction takes it.
template <class Number> std::optional<Number> parseWhole(const std::string& token) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (token.size() > 1 && token[0] == '+' && token[1] != '-' && token[1] != '+') {
        ++begin;
    }
    Number value{};
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> parseCoordinate(const std::string& token) {
    const std::optional<float> value = parseWhole<float>(token);
    if (value && !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

bool isBlockKind(BlockID id) {
    const auto table = blockTable();
    return std::any_of(table.begin(), table.end(),
                       [id](const BlockTableRow& row) { return row.id == id; });
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool readPlayerRecord(const std::string& path, PlayerRecord& record) {
    std::ifstream in(path);
    if (!in.is_open()) {
        return false;
    }
    std::string tokens[VALUE_COUNT];
    for (std::string& token : tokens) {
        in >> token;
    }
    // A read error (a directory, an I/O fault) makes the whole file unusable.
    if (in.bad()) {
        return false;
    }
    // Like stream extraction, reading stops at the first unusable value: it and everything after
    // it keep their defaults.
    for (int axis = 0; axis < 3; ++axis) {
        const std::optional<float> value = parseCoordinate(tokens[axis]);
        if (!value) {
            return true;
        }
        record.position[axis] = *value;
    }
    if (const std::optional<int> value = parseWhole<int>(tokens[3])) {
        const BlockID id = static_cast<BlockID>(*value);
        record.selectedBlock = isBlockKind(id) ? id : BlockID(BLOCK_AIR);
    }
    return true;
}

std::string formatPlayerRecord(const PlayerRecord& record) {
    std::ostringstream out;
    out << record.position.x << " " << record.position.y << " " << record.position.z << "\n"
        << static_cast<int>(record.selectedBlock) << "\n";
    return out.str();
}

bool writePlayerRecord(const std::string& path, const PlayerRecord& record) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, formatPlayerRecord(record)) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temporary.c_str());
    }
    return ok;
}
