#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include <GL/glew.h>

#include <stb_image.h>

#include "OffscreenFrame.h"
#include "ScratchDir.h"
#include "SmallAtlas.h"
#include "app/HudRenderer.h"
#include "app/QuestBook.h"
#include "app/Screenshot.h"
#include "sky/FullScreenQuad.h"
#include "sky/ShaderLoader.h"

namespace {

constexpr int W = 800;
constexpr int H = 600;
using Rgba = OffscreenFrame::Rgba;

// The window's stand-in at the game's size.
class Frame : public OffscreenFrame {
  public:
    Frame() : OffscreenFrame(W, H) {}
};

HudLines someLines() {
    HudLines lines;
    lines.mode = "Survival";
    lines.held = "Hand: Masonry";
    lines.showTile = true;
    lines.tile = glm::vec2(3, 4);
    return lines;
}

// smallAtlas uploaded as the game's loader does.
GLuint fakeAtlas() {
    const HudAtlas image = smallAtlas();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

TEST(HudFont, EveryGlyphFitsItsCell) {
    HudRenderer hud;
    std::vector<std::uint8_t> texels(FONT_TEXTURE_WIDTH * FONT_TEXTURE_HEIGHT * 4);
    glBindTexture(GL_TEXTURE_2D, hud.fontTexture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Opaque texels of a character's cell by row from the cell's top.
    const auto rows = [&](char32_t ch) {
        std::vector<int> count(GLYPH_HEIGHT, 0);
        const int cell = fontCell(ch);
        const int x0 = cell % FONT_COLUMNS * GLYPH_WIDTH;
        const int top = FONT_TEXTURE_HEIGHT - cell / FONT_COLUMNS * GLYPH_HEIGHT - 1;
        for (int r = 0; r < GLYPH_HEIGHT; ++r) {
            for (int x = x0; x < x0 + GLYPH_WIDTH; ++x) {
                count[r] += texels[((top - r) * FONT_TEXTURE_WIDTH + x) * 4 + 3] > 128;
            }
        }
        return count;
    };
    const auto total = [](const std::vector<int>& count) {
        int sum = 0;
        for (int c : count) {
            sum += c;
        }
        return sum;
    };
    EXPECT_EQ(total(rows(' ')), 0);
    // Capitals reach near the top, descenders near the bottom, and neither is cut off.
    const std::vector<int> capital = rows('H');
    const std::vector<int> descender = rows('g');
    EXPECT_GT(capital[3], 0);
    EXPECT_EQ(capital[0], 0);
    EXPECT_GT(descender[GLYPH_HEIGHT - 2], 0);
    EXPECT_EQ(descender[GLYPH_HEIGHT - 1], 0);
    for (char ch = '!'; ch <= '~'; ++ch) {
        EXPECT_GT(total(rows(ch)), 0) << ch;
    }
    // The Latin-1 letters of the block names have their own glyphs: an accented capital keeps
    // its accent in the cell, and no accented letter is drawn as its bare letter.
    EXPECT_GT(rows(U'\u00c9')[0] + rows(U'\u00c9')[1] + rows(U'\u00c9')[2], 0);
    for (char32_t ch = 0xC0; ch <= 0xFF; ++ch) {
        if (ch != 0xD7 && ch != 0xF7) { // the two signs among the letters
            EXPECT_GT(total(rows(ch)), 0) << static_cast<int>(ch);
        }
    }
    for (const auto& [accented, bare] : {std::pair{U'\u00e9', U'e'}, std::pair{U'\u00e1', U'a'},
                                         std::pair{U'\u00f6', U'o'}, std::pair{U'\u00fc', U'u'}}) {
        EXPECT_NE(rows(accented), rows(bare)) << static_cast<int>(accented);
    }
}

TEST(HudRenderer, RebuildsOnlyWhenTheTextOrTheSizeChanges) {
    Frame frame;
    HudRenderer hud;
    HudLines lines = someLines();
    hud.draw(lines, W, H, 0);
    hud.draw(lines, W, H, 0);
    EXPECT_EQ(hud.rebuilds(), 1);
    lines.messages.push_back({"Reclaimed: Masonry", glm::vec4(1)});
    hud.draw(lines, W, H, 0);
    hud.draw(lines, W, H, 0);
    EXPECT_EQ(hud.rebuilds(), 2);
    hud.draw(lines, 640, 480, 0);
    EXPECT_EQ(hud.rebuilds(), 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(HudRenderer, DrawsTheCrosshairTextAndTheHeldTile) {
    Frame frame;
    HudRenderer hud;
    const GLuint atlas = fakeAtlas();
    hud.draw(someLines(), W, H, atlas);
    EXPECT_EQ(frame.pixel(400, 300), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(frame.pixel(393, 300), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(frame.pixel(400, 260), (Rgba{0, 0, 0, 255})); // beyond the arms: the scene
    // The tile of cell (3, 4) fills the slot in the bottom-left corner.
    const HudLayout layout = layoutHud(someLines(), W, H);
    const int tx = static_cast<int>(layout.tile.x);
    const int ty = static_cast<int>(layout.tile.y);
    for (const glm::ivec2 at :
         {glm::ivec2(tx, ty), glm::ivec2(tx + HUD_TILE_SIZE - 1, ty + HUD_TILE_SIZE - 1)}) {
        EXPECT_EQ(frame.pixel(at.x, at.y), (Rgba{48, 64, 200, 255})) << at.x << " " << at.y;
    }
    // Some pixels of the hand line are white text.
    int white = 0;
    for (int x = 84; x < 84 + 9 * 13; ++x) {
        for (int y = 559; y < 559 + GLYPH_HEIGHT; ++y) {
            white += frame.pixel(x, y) == Rgba{255, 255, 255, 255};
        }
    }
    EXPECT_GT(white, 100);
    glDeleteTextures(1, &atlas);
}

// An open panel is drawn before the world: what the world draws afterwards, with its depth test,
// stays outside the panel, and the world still shows around it.
TEST(HudRenderer, APanelDrawnBeforeTheWorldKeepsTheWorldOutOfIt) {
    Frame frame;
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, W, H);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    HudRenderer hud;
    HudLines lines;
    lines.panel = HudPanel::Controls;
    hud.draw(lines, W, H, 0, nullptr, true);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE); // as the world expects
    // The world: a red quad over the whole window, halfway into the depth range.
    const GLuint world = createProgram(
        "#version 330 core\nlayout(location = 0) in vec2 aPos;\n"
        "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n",
        "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    FullScreenQuad quad;
    glUseProgram(world);
    quad.draw();
    glUseProgram(0);
    const HudRect panel = panelFrame(W, H);
    const Rgba red{255, 0, 0, 255};
    EXPECT_EQ(frame.pixel(2, 2), red);
    EXPECT_NE(frame.pixel(static_cast<int>(panel.x + panel.w / 2),
                          static_cast<int>(panel.y + panel.h - 10)),
              red);
    EXPECT_NE(frame.pixel(static_cast<int>(panel.x + 1), static_cast<int>(panel.y + 1)), red);
    glDeleteProgram(world);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(Screenshot, ThePngHoldsTheFrameAsReadBack) {
    ScratchDir scratch;
    Frame frame;
    // Four differently coloured quarters catch a flipped or shifted image.
    glEnable(GL_SCISSOR_TEST);
    const struct {
        int x, y;
        float r, g, b;
    } quarters[] = {{0, 0, 1, 0, 0}, {400, 0, 0, 1, 0}, {0, 300, 0, 0, 1}, {400, 300, 1, 1, 0}};
    for (const auto& q : quarters) {
        glScissor(q.x, q.y, 400, 300);
        glClearColor(q.r, q.g, q.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    HudRenderer hud;
    hud.draw(someLines(), W, H, 0);

    const std::filesystem::path path = screenshotPath(std::time(nullptr));
    EXPECT_EQ(path.parent_path(), std::filesystem::path("screenshots"));
    std::string error;
    ASSERT_TRUE(saveScreenshot(path, W, H, error)) << error;
    std::vector<std::uint8_t> back(W * H * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);

    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(0);
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    int differing = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W * 3; ++x) {
            // The file's first row is the top of the window, the read-back's its bottom.
            differing += png[y * W * 3 + x] != back[(H - 1 - y) * W * 3 + x];
        }
    }
    stbi_image_free(png);
    EXPECT_EQ(differing, 0);
    // The next shot in the same second gets a name of its own.
    EXPECT_NE(screenshotPath(std::time(nullptr)), path);
}

TEST(Screenshot, AnUnwritableDirectoryIsReportedNotThrown) {
    ScratchDir scratch;
    std::filesystem::create_directories("blocked");
    std::ofstream("blocked/screenshots") << "a file where the directory should be";
    std::string error;
    const std::vector<unsigned char> rgb(4 * 4 * 3, 0);
    EXPECT_FALSE(writeScreenshotPng("blocked/screenshots/shot.png", 4, 4, rgb, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
