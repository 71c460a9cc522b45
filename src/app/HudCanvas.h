#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/HudLayout.h"

// The display's panels, crosshair, text and held tile painted on the CPU into one window-sized
// image, so that the GPU draws each panel once, opaque, from a single texture in a single draw.
// Software GL spends its time on triangles, blended fragments and draws: a few opaque quads cost
// far less than a pair of blended triangles per glyph over its panel, and a second, blended draw
// for the tile cost as much as all the panels. Plain code: tests call it without GL. Main
// thread only.

// The font's ink: FONT_TEXTURE_WIDTH x FONT_TEXTURE_HEIGHT, top row first, nonzero where a
// glyph's pixel is set. Cell layout as the font texture's (HudLayout.h).
using FontInk = std::vector<std::uint8_t>;

// The block atlas's first level as GL holds it: RGBA, its bottom row first (the image's top row
// is uploaded last), ATLAS_COLUMNS x ATLAS_ROWS cells. Empty: no tile is painted.
struct HudAtlas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Window pixels, origin at the top left.
struct HudRegion {
    int x, y, w, h;
    bool operator==(const HudRegion&) const = default;
};

class HudCanvas {
  public:
    // Paints the rects, tile and labels of layout (rects are opaque; the tile is blended over
    // them; labels lie on top) into the regions whose content differs from the last paint.
    // Pixels outside the regions are left as they were.
    void paint(const HudLayout& layout, const FontInk& ink, const HudAtlas& atlas, int width,
               int height);
    // The next paint repaints every region: for a new atlas.
    void forgetPainted() { painted.clear(); }

    int width() const { return canvasWidth; }
    int height() const { return canvasHeight; }
    // RGBA, top row first.
    const std::vector<std::uint8_t>& pixels() const { return rgba; }
    // What to draw: the rects clipped to the window, less those inside another.
    const std::vector<HudRegion>& regions() const { return shownRegions; }
    // The regions the last paint wrote: all of them after a resize, none if nothing changed.
    const std::vector<HudRegion>& changedRegions() const { return changed; }

  private:
    struct Painted {
        HudRegion region;
        std::string content;
        bool operator==(const Painted&) const = default;
    };

    void paintRegion(const HudLayout& layout, const FontInk& ink, const HudAtlas& atlas,
                     const HudRegion& region);
    void fill(const HudRegion& region, const glm::vec4& color);
    void blendTile(const HudTile& tile, const HudAtlas& atlas, const HudRegion& clip);
    void write(const HudLabel& label, const FontInk& ink, const HudRegion& clip);

    int canvasWidth = 0;
    int canvasHeight = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<HudRegion> shownRegions;
    std::vector<HudRegion> changed;
    std::vector<Painted> painted;
};

// Per vertex: x, y in window pixels, u, v; six vertices a quad: the canvas's regions, sampled
// texel for texel (v = 0 at the top).
constexpr int HUD_VERTEX_FLOATS = 4;

std::vector<float> hudVertices(const HudCanvas& canvas);
