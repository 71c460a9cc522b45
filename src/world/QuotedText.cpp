/*
 * Shortens a value for display by counting only the bytes that start a UTF-8 character.
 */
#include "world/QuotedText.h"

namespace {

bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string quotedValue(std::string_view value) {
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < value.size(); ++end) {
        // The 61st starting byte stops the loop with end on it; exactly 60 characters run out
        // first and get no ellipsis.
        if (!continuesCharacter(value[end]) && characters++ == MOST_SHOWN) {
            break;
        }
    }
    std::string quoted = "\"";
    quoted.append(value.substr(0, end));
    if (end < value.size()) {
        quoted.append("…");
    }
    quoted.append("\"");
    return quoted;
}
