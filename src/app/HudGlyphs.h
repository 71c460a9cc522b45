#pragma once

#include <string_view>
#include <vector>

// How the display's text maps to the cells of its bitmap font. Block names are UTF-8; the font
// holds printable ASCII and the Latin-1 letters and signs (U+00A0 ... U+00FF), so "Gömböc" reads
// as written. Any other character, and every byte of a broken sequence, shows as one '?'.
// Plain code, any thread.

constexpr int FONT_ASCII_FIRST = 32;
constexpr int FONT_ASCII_LAST = 126;
constexpr int FONT_LATIN1_FIRST = 160;
constexpr int FONT_LATIN1_LAST = 255;
constexpr int FONT_GLYPHS =
    (FONT_ASCII_LAST - FONT_ASCII_FIRST + 1) + (FONT_LATIN1_LAST - FONT_LATIN1_FIRST + 1);

// The code points of text; a byte that starts no valid sequence (a stray continuation, an
// overlong form, a surrogate, a truncated tail) yields U+FFFD and decoding resumes after it.
std::vector<char32_t> decodeUtf8(std::string_view text);

// The font cell of a code point: 0 ... FONT_GLYPHS - 1, the '?' cell for one the font lacks.
int fontCell(char32_t c);

// The code point drawn in a cell.
char32_t cellCharacter(int cell);

// The font cells of text, one per character shown.
std::vector<int> fontCells(std::string_view text);
