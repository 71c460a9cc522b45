#pragma once

#include <string>
#include <vector>

#include "app/HudGlyphs.h"
#include "app/HudText.h"

// Where the heads-up display puts its panels, text and block tile, in window pixels with the
// origin at the top left. Plain code: tests call it without GL. Main thread only.

// The font is freeglut's fixed 9 x 15 bitmap font (ISO 8859-1), rendered once into a texture of
// 16 x 12 cells: the characters 32 to 126, then 160 to 255 (app/HudGlyphs.h); other characters
// show as '?'.
constexpr int GLYPH_WIDTH = 9;
constexpr int GLYPH_HEIGHT = 15;
constexpr int FONT_COLUMNS = 16;
constexpr int FONT_ROWS = (FONT_GLYPHS + FONT_COLUMNS - 1) / FONT_COLUMNS;
constexpr int FONT_TEXTURE_WIDTH = FONT_COLUMNS * GLYPH_WIDTH;
constexpr int FONT_TEXTURE_HEIGHT = FONT_ROWS * GLYPH_HEIGHT;

// The block atlas: 16 x 10 square cells, row 0 at the top of the image.
constexpr int ATLAS_COLUMNS = 16;
constexpr int ATLAS_ROWS = 10;

constexpr int HUD_MARGIN = 8;
constexpr int HUD_PAD = 4;
constexpr int HUD_TILE_SIZE = 64; // twice the atlas cell: nearest sampling stays crisp
constexpr int CROSSHAIR_ARM = 8;

struct HudRect {
    float x, y, w, h;
    glm::vec4 color;
};

struct HudLabel {
    float x, y; // top left of the first character
    std::string text;
    glm::vec4 color;
};

// A block's atlas tile scaled into rect (its colour unused).
struct HudTile {
    HudRect rect;
    glm::vec2 cell;
};

struct HudLayout {
    std::vector<HudRect> rects; // drawn first, in order
    std::vector<HudLabel> labels;
    bool showTile = false; // the held block's tile
    HudRect tile{};        // colour unused
    glm::vec2 tileCell{0.0f};
    std::vector<HudTile> tiles; // more tiles, after the held one: the open book's
};

class QuestBook;

// Two triangles covering r, sampling the texture rectangle (u0, v0) - (u1, v1), v0 at the top
// edge: x, y, u, v per vertex.
void addHudQuad(std::vector<float>& out, const HudRect& r, float u0, float v0, float u1, float v1);

// Every character is one glyph wide, however many bytes its UTF-8 takes.
float textWidth(const std::string& text);
// book: what the quest book shows when lines open it; without one the book shows nothing.
HudLayout layoutHud(const HudLines& lines, int width, int height, const QuestBook* book = nullptr);
