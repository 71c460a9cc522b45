/*
 * Turns UTF-8 text into font cells in two steps: decodeUtf8 yields code points and fontCell maps
 * each to a cell. Bad bytes become U+FFFD, which lies in neither font range and so ends up as the
 * '?' cell. cellCharacter goes the other way, from a cell to its character.
 */
#include "app/HudGlyphs.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
// 95: the number of ASCII cells, which is also the index of the first Latin-1 cell.
constexpr int LATIN1_CELLS = FONT_ASCII_LAST - FONT_ASCII_FIRST + 1;

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int length = 0;
        char32_t c = 0;
        char32_t least = 0; // the smallest code point of this length: shorter forms are overlong
        if (lead < 0x80) {
            out.push_back(lead);
            ++at;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        }
        // The length is tested before the loop reads on, so a sequence cut off by the end of the
        // text is never read past it.
        bool valid = length > 0 && at + length <= text.size();
        for (int i = 1; valid && i < length; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            valid = continuation(byte);
            // For the bytes C3 B6, 3 shifted left by 6 and joined with 0x36 gives 0xF6.
            c = (c << 6) | (byte & 0x3F);
        }
        valid = valid && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        if (valid) {
            out.push_back(c);
            at += length;
        } else {
            out.push_back(REPLACEMENT);
            // Moves on by a single byte, so a valid character right after a broken lead is kept.
            ++at;
        }
    }
    return out;
}

int fontCell(char32_t c) {
    if (c >= FONT_ASCII_FIRST && c <= FONT_ASCII_LAST) {
        return static_cast<int>(c) - FONT_ASCII_FIRST;
    }
    if (c >= FONT_LATIN1_FIRST && c <= FONT_LATIN1_LAST) {
        // U+00F6 lands in cell 95 + 246 - 160 = 181.
        return LATIN1_CELLS + static_cast<int>(c) - FONT_LATIN1_FIRST;
    }
    return '?' - FONT_ASCII_FIRST;
}

char32_t cellCharacter(int cell) {
    return static_cast<char32_t>(cell < LATIN1_CELLS ? FONT_ASCII_FIRST + cell
                                                     : FONT_LATIN1_FIRST + cell - LATIN1_CELLS);
}

std::vector<int> fontCells(std::string_view text) {
    std::vector<int> cells;
    for (const char32_t c : decodeUtf8(text)) {
        cells.push_back(fontCell(c));
    }
    return cells;
}
