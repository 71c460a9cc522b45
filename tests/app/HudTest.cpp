#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ScratchDir.h"

#include "SmallAtlas.h"
#include "app/FrameRate.h"
#include "app/HudCanvas.h"
#include "app/HudLayout.h"
#include "app/HudMessages.h"
#include "app/HudText.h"
#include "app/SavingAlert.h"
#include "world/SaveWriter.h"

namespace {

const glm::vec4 RED(1, 0, 0, 1);

bool covers(const HudRect& r, float x, float y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

const HudLabel* labelSaying(const HudLayout& layout, const std::string& text) {
    for (const HudLabel& label : layout.labels) {
        if (label.text == text) {
            return &label;
        }
    }
    return nullptr;
}

TEST(HudText, ModeAndHeldLinesInEachState) {
    const struct {
        bool creative;
        bool collide;
        const char* heldName;
        const char* mode;
        const char* held;
    } cases[] = {
        {true, true, "", "Creative", "Tool: break blocks"},
        {true, true, "Metal", "Creative", "Tool: Metal"},
        {false, true, "", "Survival", "Hand: empty"},
        {false, true, "Masonry", "Survival", "Hand: Masonry"},
        {false, false, "", "Survival - collision off", "Hand: empty"},
        {true, false, "Quercus", "Creative - collision off", "Tool: Quercus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        HudInputs in;
        in.creative = c.creative;
        in.collide = c.collide;
        in.heldName = c.heldName;
        in.heldTile = glm::vec2(3, 4);
        const HudLines lines = hudLines(in);
        EXPECT_EQ(lines.mode, c.mode);
        EXPECT_EQ(lines.held, c.held);
        // Air has no tile to show.
        EXPECT_EQ(lines.showTile, *c.heldName != '\0');
        EXPECT_EQ(lines.tile, lines.showTile ? glm::vec2(3, 4) : glm::vec2(0));
    }
}

TEST(HudText, LoadingAndF3LinesOnlyWhenAsked) {
    HudInputs in;
    EXPECT_EQ(hudLines(in).loading, "");
    EXPECT_EQ(hudLines(in).stats, "");
    in.loading = true;
    in.chunks = 1;
    EXPECT_EQ(hudLines(in).loading, "Loading... 1 chunk"); // the view's size unknown
    in.viewChunks = 64;
    in.chunks = 0;
    EXPECT_EQ(hudLines(in).loading, "Loading... 0 of 64 chunks");
    in.chunks = 63;
    EXPECT_EQ(hudLines(in).loading, "Loading... 63 of 64 chunks");
    // A filled view ends the line before the loading period does.
    in.chunks = 64;
    EXPECT_EQ(hudLines(in).loading, "");
    in.stats = true;
    in.fps = 124.4f;
    in.frameMs = 7.46f;
    in.feet = glm::vec3(10.5f, 64.0f, -3.24f);
    EXPECT_EQ(hudLines(in).stats, "124 fps  7.5 ms  x 10.5  y 64.0  z -3.2");
    // A coordinate that rounds to zero reads 0.0, not -0.0.
    in.feet = glm::vec3(-0.04f, 0.0f, -0.0f);
    EXPECT_EQ(hudLines(in).stats, "124 fps  7.5 ms  x 0.0  y 0.0  z 0.0");
}

TEST(HudGlyphs, Utf8NamesMapToTheirOwnCellsAndAnythingElseToOneQuestionMark) {
    const int q = fontCell(U'?');
    const int latin1 = FONT_ASCII_LAST - FONT_ASCII_FIRST + 1; // the first Latin-1 cell
    const struct {
        const char* text;
        std::vector<int> cells;
    } cases[] = {
        {"Ab", {'A' - 32, 'b' - 32}},
        {"G\u00f6", {'G' - 32, latin1 + 0xF6 - 160}}, // two bytes, one glyph
        {"\u00e9\u00c1", {latin1 + 0xE9 - 160, latin1 + 0xC1 - 160}},
        {"\u00a0", {latin1}},        // the first Latin-1 cell
        {"\u03a3", {q}},             // Greek: not in the font
        {"\u83b2x", {q, 'x' - 32}},  // three bytes, one '?'
        {"\U0001F600", {q}},         // four bytes
        {"\x80", {q}},               // a stray continuation byte
        {"a\xc3", {'a' - 32, q}},    // cut off at the end
        {"\xc3(", {q, '(' - 32}},    // a lead byte without its tail
        {"\xc0\xaf", {q, q}},        // overlong '/'
        {"\xed\xa0\x80", {q, q, q}}, // a surrogate
        {"\t", {q}},                 // control characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fontCells(c.text), c.cells);
        EXPECT_EQ(textWidth(c.text), static_cast<float>(c.cells.size() * GLYPH_WIDTH));
    }
    for (int cell = 0; cell < FONT_GLYPHS; ++cell) {
        EXPECT_EQ(fontCell(cellCharacter(cell)), cell);
    }
    EXPECT_EQ(FONT_ROWS * FONT_COLUMNS >= FONT_GLYPHS, true);
}

TEST(HudMessages, TheLastThreeStayForFiveSeconds) {
    HudMessages messages;
    EXPECT_TRUE(messages.visible(0).empty());
    messages.post("one", RED, 0.0);
    messages.post("two", RED, 1.0);
    messages.post("three", RED, 2.0);
    messages.post("four", RED, 3.0);
    auto texts = [&](double now) {
        std::vector<std::string> shown;
        for (const HudMessage& m : messages.visible(now)) {
            shown.push_back(m.text);
        }
        return shown;
    };
    EXPECT_EQ(texts(3.0), (std::vector<std::string>{"two", "three", "four"}));
    EXPECT_EQ(texts(5.99), (std::vector<std::string>{"two", "three", "four"}));
    EXPECT_EQ(texts(6.0), (std::vector<std::string>{"three", "four"}));
    EXPECT_EQ(texts(8.0), std::vector<std::string>{});
    EXPECT_EQ(messages.visible(3.0).front().color, RED);
}

// The writer's failure reaches the display's text and stays there, past the time a message
// fades, until a retry works; then one passing line says so.
TEST(SavingAlert, TheDisplaySaysSoWhileSavesFailAndWhenTheyWorkAgain) {
    ScratchDir scratch;
    std::ofstream("saves") << "in the way";
    SaveWriter writer;
    HudMessages messages;
    SavingAlert alert;
    auto shown = [&](double now) {
        HudInputs in;
        in.messages = messages.visible(now);
        std::vector<std::string> texts;
        for (const HudMessage& m : hudLines(in).messages) {
            texts.push_back(m.text);
        }
        return texts;
    };

    alert.update(writer.failingReason(), messages, 0.0);
    EXPECT_EQ(shown(0.0), std::vector<std::string>{});
    testing::internal::CaptureStderr();
    writer.put("saves/0_0.chunk", std::vector<std::uint8_t>(16, 1));
    writer.waitIdle();
    // Standard error keeps its line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Could not save saves/0_0.chunk: Not a directory\n");
    alert.update(writer.failingReason(), messages, 1.0);
    messages.post("Reclaimed: Stone", RED, 1.0);
    const std::vector<std::string> failing{
        "Reclaimed: Stone", "Saving fails: Not a directory; your changes are kept in memory"};
    EXPECT_EQ(shown(1.0), failing);
    alert.update(writer.failingReason(), messages, 60.0);
    EXPECT_EQ(shown(60.0), std::vector<std::string>{failing[1]});

    std::filesystem::remove("saves");
    for (int tries = 0; tries < 1000 && !writer.failingReason().empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(writer.failingReason(), "");
    alert.update(writer.failingReason(), messages, 61.0);
    EXPECT_EQ(shown(61.0), std::vector<std::string>{"Saving works again"});
    alert.update(writer.failingReason(), messages, 70.0);
    EXPECT_EQ(shown(70.0), std::vector<std::string>{});

    // The system's words only, so the line fits the window.
    EXPECT_EQ(SavingAlert::failingLine("cannot create directory saves: Read-only file system"),
              "Saving fails: Read-only file system; your changes are kept in memory");
    EXPECT_EQ(SavingAlert::failingLine("No space left on device"),
              "Saving fails: No space left on device; your changes are kept in memory");
}

TEST(HudLayout, CrosshairCrossesAtTheCentreOfAnyWindow) {
    for (const glm::ivec2 size : {glm::ivec2(800, 600), glm::ivec2(1024, 511)}) {
        SCOPED_TRACE(size.x);
        const HudLayout layout = layoutHud(HudLines{}, size.x, size.y);
        const float cx = static_cast<float>(size.x / 2);
        const float cy = static_cast<float>(size.y / 2);
        int whiteAtCentre = 0;
        for (const HudRect& r : layout.rects) {
            if (r.color == glm::vec4(1) && covers(r, cx, cy)) {
                ++whiteAtCentre;
                // Each arm is centred on the crosshair.
                EXPECT_FLOAT_EQ(r.x + r.w / 2, cx);
                EXPECT_FLOAT_EQ(r.y + r.h / 2, cy);
            }
        }
        EXPECT_EQ(whiteAtCentre, 2);
    }
}

TEST(HudLayout, LinesSitInTheirCornersInsideTheWindow) {
    HudLines lines;
    lines.mode = "Survival";
    lines.held = "Hand: Masonry";
    lines.showTile = true;
    lines.tile = glm::vec2(5, 2);
    lines.loading = "Loading... 3 chunks";
    lines.stats = "60 fps  8.0 ms  x 0.0  y 64.0  z 0.0";
    lines.messages = {{"Reclaimed: Masonry", RED}, {"Machine assembled: Barrel chipper", RED}};
    const int w = 800;
    const int h = 600;
    const HudLayout layout = layoutHud(lines, w, h);

    const HudLabel* loading = labelSaying(layout, lines.loading);
    const HudLabel* stats = labelSaying(layout, lines.stats);
    const HudLabel* mode = labelSaying(layout, lines.mode);
    const HudLabel* held = labelSaying(layout, lines.held);
    const HudLabel* older = labelSaying(layout, lines.messages[0].text);
    const HudLabel* newer = labelSaying(layout, lines.messages[1].text);
    ASSERT_TRUE(loading && stats && mode && held && older && newer);
    // Top left: loading above the F3 line.
    EXPECT_LT(loading->x, 20);
    EXPECT_LT(loading->y, stats->y);
    EXPECT_LT(stats->y + GLYPH_HEIGHT, 60);
    // Bottom left: the tile, then the mode above the held line beside it.
    EXPECT_TRUE(layout.showTile);
    EXPECT_EQ(layout.tileCell, glm::vec2(5, 2));
    EXPECT_LT(layout.tile.x, mode->x);
    EXPECT_GT(layout.tile.y, h - 100);
    EXPECT_EQ(layout.tile.w, HUD_TILE_SIZE);
    EXPECT_LT(mode->y, held->y);
    EXPECT_LE(held->y + GLYPH_HEIGHT, layout.tile.y + layout.tile.h);
    // Messages: centred above the panel, the newest lowest.
    EXPECT_LT(newer->y + GLYPH_HEIGHT, layout.tile.y);
    EXPECT_LT(older->y, newer->y);
    EXPECT_NEAR(newer->x + textWidth(newer->text) / 2, w / 2.0f, 1.0f);
    EXPECT_NEAR(older->x + textWidth(older->text) / 2, w / 2.0f, 1.0f);
    EXPECT_EQ(newer->color, RED);
    for (const HudRect& r : layout.rects) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h)
            << r.x << " " << r.y << " " << r.w << " " << r.h;
    }
    // Each label lies on a panel, at whole pixels: the font is sampled texel for texel, and
    // half a pixel off would show the neighbouring glyph's edge.
    for (const HudLabel& label : layout.labels) {
        EXPECT_EQ(label.x, std::floor(label.x)) << label.text;
        EXPECT_EQ(label.y, std::floor(label.y)) << label.text;
        EXPECT_TRUE(std::ranges::any_of(layout.rects, [&](const HudRect& r) {
            return covers(r, label.x, label.y) &&
                   covers(r, label.x + textWidth(label.text) - 1, label.y + GLYPH_HEIGHT - 1);
        })) << label.text;
    }
}

// A font whose only ink is one pixel per cell, at a place that tells the cells apart: row 1,
// column (cell % 9) of each cell.
FontInk markedInk() {
    FontInk ink(static_cast<std::size_t>(FONT_TEXTURE_WIDTH) * FONT_TEXTURE_HEIGHT, 0);
    for (int cell = 1; cell < FONT_GLYPHS; ++cell) { // cell 0, the space, stays blank
        const int x = cell % FONT_COLUMNS * GLYPH_WIDTH + cell % GLYPH_WIDTH;
        const int y = cell / FONT_COLUMNS * GLYPH_HEIGHT + 1;
        ink[static_cast<std::size_t>(y) * FONT_TEXTURE_WIDTH + x] = 1;
    }
    return ink;
}

using Rgba = std::array<std::uint8_t, 4>;

Rgba pixelAt(const HudCanvas& canvas, int x, int y) {
    const std::uint8_t* p =
        &canvas.pixels()[(static_cast<std::size_t>(y) * canvas.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(HudCanvas, PaintsPanelsAndEachCharactersOwnGlyph) {
    HudLayout layout;
    layout.rects.push_back(HudRect{10, 20, 60, 23, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f)});
    // 'A', a space, then a character outside the font, drawn as '?'.
    layout.labels.push_back(HudLabel{14, 24, "A \x80", glm::vec4(1.0f, 0.5f, 0.0f, 1.0f)});
    HudCanvas canvas;
    canvas.paint(layout, markedInk(), HudAtlas{}, 100, 50);
    ASSERT_EQ(canvas.width(), 100);
    ASSERT_EQ(canvas.pixels().size(), 100u * 50 * 4);
    const Rgba panel{51, 102, 153, 255};
    const Rgba ink{255, 128, 0, 255};
    const auto inkColumn = [](char32_t ch) { return fontCell(ch) % GLYPH_WIDTH; };
    EXPECT_EQ(pixelAt(canvas, 10, 20), panel);
    EXPECT_EQ(pixelAt(canvas, 69, 42), panel);
    EXPECT_EQ(pixelAt(canvas, 14 + inkColumn('A'), 25), ink);
    EXPECT_EQ(pixelAt(canvas, 14 + inkColumn('A') + 1, 25), panel);
    EXPECT_EQ(pixelAt(canvas, 14 + 2 * GLYPH_WIDTH + inkColumn('?'), 25), ink);
    // The glyphs' other pixels and the space stay panel.
    int inked = 0;
    for (int y = 20; y < 43; ++y) {
        for (int x = 10; x < 70; ++x) {
            inked += pixelAt(canvas, x, y) == ink;
        }
    }
    EXPECT_EQ(inked, 2);
    EXPECT_EQ(canvas.regions(), (std::vector<HudRegion>{{10, 20, 60, 23}}));
}

TEST(HudCanvas, RegionsLeaveOutWhatLiesInsideAnotherAndStayInTheWindow) {
    HudLines lines;
    lines.mode = "Survival";
    lines.held = "Hand: Masonry";
    HudLayout layout = layoutHud(lines, 800, 600);
    const std::size_t laidOut = layout.rects.size();
    layout.rects.push_back(HudRect{790, 590, 20, 20, glm::vec4(1)}); // half outside
    layout.rects.push_back(HudRect{900, 10, 20, 20, glm::vec4(1)});  // all outside
    layout.rects.push_back(layout.rects[0]);                         // a repeat
    HudCanvas canvas;
    canvas.paint(layout, markedInk(), HudAtlas{}, 800, 600);
    const std::vector<HudRegion>& regions = canvas.regions();
    // The crosshair's white arms lie on its rim and the tile's slot on the hand panel: the rim's
    // two bars, the hand panel and the clipped square remain.
    EXPECT_EQ(laidOut, 6u);
    ASSERT_EQ(regions.size(), 4u);
    EXPECT_EQ(regions.back(), (HudRegion{790, 590, 10, 10}));
    for (const HudRegion& r : regions) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 800 && r.y + r.h <= 600);
    }
    // Every pixel of every rect is in some region, so nothing painted goes undrawn.
    for (std::size_t i = 0; i < laidOut; ++i) {
        const HudRect& r = layout.rects[i];
        for (const glm::vec2 corner :
             {glm::vec2(r.x, r.y), glm::vec2(r.x + r.w - 1, r.y + r.h - 1)}) {
            EXPECT_TRUE(std::ranges::any_of(regions, [&](const HudRegion& g) {
                return corner.x >= g.x && corner.x < g.x + g.w && corner.y >= g.y &&
                       corner.y < g.y + g.h;
            })) << i;
        }
    }
}

// The pixels of canvas's regions, for comparing two canvases.
std::vector<std::uint8_t> shownPixels(const HudCanvas& canvas) {
    std::vector<std::uint8_t> out;
    for (const HudRegion& r : canvas.regions()) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            const auto row = canvas.pixels().begin() +
                             (static_cast<std::ptrdiff_t>(y) * canvas.width() + r.x) * 4;
            out.insert(out.end(), row, row + r.w * 4);
        }
    }
    return out;
}

TEST(HudCanvas, RepaintsOnlyTheRegionsWhoseTextChanged) {
    HudLines lines;
    lines.mode = "Survival";
    lines.held = "Hand: Masonry";
    lines.stats = "60 fps  8.0 ms  x 0.0  y 64.0  z 0.0";
    lines.messages = {{"Reclaimed: Masonry", RED}};
    const FontInk ink = markedInk();
    HudCanvas canvas;
    canvas.paint(layoutHud(lines, 800, 600), ink, HudAtlas{}, 800, 600);
    EXPECT_EQ(canvas.changedRegions(), canvas.regions());
    canvas.paint(layoutHud(lines, 800, 600), ink, HudAtlas{}, 800, 600);
    EXPECT_TRUE(canvas.changedRegions().empty());

    // Walking changes the F3 line alone; a new message moves the older one up.
    const auto regionOf = [](const HudLayout& layout, const std::string& text) {
        const HudLabel* label = labelSaying(layout, text);
        return HudRegion{static_cast<int>(label->x) - HUD_PAD, static_cast<int>(label->y) - HUD_PAD,
                         static_cast<int>(textWidth(text)) + 2 * HUD_PAD,
                         GLYPH_HEIGHT + 2 * HUD_PAD};
    };
    lines.stats = "59 fps  8.1 ms  x 0.5  y 64.0  z 0.0";
    HudLayout layout = layoutHud(lines, 800, 600);
    canvas.paint(layout, ink, HudAtlas{}, 800, 600);
    EXPECT_EQ(canvas.changedRegions(), (std::vector<HudRegion>{regionOf(layout, lines.stats)}));
    lines.messages.push_back({"Manifested fresh air!", RED});
    layout = layoutHud(lines, 800, 600);
    canvas.paint(layout, ink, HudAtlas{}, 800, 600);
    EXPECT_EQ(canvas.changedRegions(),
              (std::vector<HudRegion>{regionOf(layout, lines.messages[1].text),
                                      regionOf(layout, lines.messages[0].text)}));
    // What was kept and what was repainted add up to a fresh paint.
    HudCanvas fresh;
    fresh.paint(layout, ink, HudAtlas{}, 800, 600);
    EXPECT_EQ(shownPixels(canvas), shownPixels(fresh));
    // A new size repaints everything.
    canvas.paint(layoutHud(lines, 640, 480), ink, HudAtlas{}, 640, 480);
    EXPECT_EQ(canvas.changedRegions(), canvas.regions());
}

TEST(HudCanvas, VerticesSampleTheCanvasTexelForTexel) {
    HudLines lines;
    lines.mode = "Creative";
    lines.held = "Tool: Metal";
    HudCanvas canvas;
    canvas.paint(layoutHud(lines, 800, 600), markedInk(), HudAtlas{}, 800, 600);
    const std::vector<float> v = hudVertices(canvas);
    ASSERT_EQ(v.size(), 6 * HUD_VERTEX_FLOATS * canvas.regions().size());
    for (std::size_t i = 0; i < v.size(); i += HUD_VERTEX_FLOATS) {
        EXPECT_FLOAT_EQ(v[i + 2] * 800, v[i]);
        EXPECT_FLOAT_EQ(v[i + 3] * 600, v[i + 1]);
    }
}

TEST(HudCanvas, PaintsTheHeldTileFromItsAtlasCellOverTheSlot) {
    HudLines lines;
    lines.mode = "Survival";
    lines.held = "Hand: Masonry";
    lines.showTile = true;
    lines.tile = glm::vec2(3, 4);
    const FontInk ink = markedInk();
    const HudAtlas atlas = smallAtlas();
    HudCanvas canvas;
    HudLayout layout = layoutHud(lines, 800, 600);
    canvas.paint(layout, ink, atlas, 800, 600);
    const int tx = static_cast<int>(layout.tile.x);
    const int ty = static_cast<int>(layout.tile.y);
    const int size = HUD_TILE_SIZE;
    for (const glm::ivec2 at : {glm::ivec2(tx, ty), glm::ivec2(tx + size - 1, ty + size - 1)}) {
        EXPECT_EQ(pixelAt(canvas, at.x, at.y), (Rgba{48, 64, 200, 255})) << at.x << " " << at.y;
    }
    const Rgba slot{5, 5, 9, 255}; // the slot's dark ground

    // Picking another block repaints the hand panel alone; see-through texels show the slot.
    lines.tile = glm::vec2(15, 9);
    layout = layoutHud(lines, 800, 600);
    canvas.paint(layout, ink, atlas, 800, 600);
    ASSERT_EQ(canvas.changedRegions().size(), 1u);
    EXPECT_EQ(pixelAt(canvas, tx, ty), slot);
    EXPECT_EQ(pixelAt(canvas, tx + size / 2 - 1, ty + size - 1), slot);
    EXPECT_EQ(pixelAt(canvas, tx + size - 1, ty), (Rgba{130, 130, 105, 255})); // half covered

    // No atlas (or no tile to show): the slot stays empty.
    HudCanvas bare;
    bare.paint(layout, ink, HudAtlas{}, 800, 600);
    EXPECT_EQ(pixelAt(bare, tx + size - 1, ty), slot);
}

TEST(FrameRate, AveragesOverHalfSecondWindows) {
    FrameRate rate;
    for (int i = 0; i < 29; ++i) {
        rate.add(1.0f / 60, 5.0f);
    }
    EXPECT_EQ(rate.fps(), 0.0f); // nothing shown before the first half second is complete
    rate.add(1.0f / 60, 11.0f);
    EXPECT_NEAR(rate.fps(), 60.0f, 0.01f);
    EXPECT_NEAR(rate.frameMs(), 5.2f, 0.01f);
    for (int i = 0; i < 5; ++i) {
        rate.add(0.1f, 40.0f);
    }
    EXPECT_NEAR(rate.fps(), 10.0f, 0.01f);
    EXPECT_NEAR(rate.frameMs(), 40.0f, 0.01f);
}

} // namespace
