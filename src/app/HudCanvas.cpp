/*
 * Paints a layout into an RGBA image on the CPU, redoing just the parts that changed. paint clips
 * the rects to the window, drops those inside others and gives each remaining region a content
 * key; a region whose key matches the last paint's keeps its pixels, the others go through
 * paintRegion. hudVertices turns the same regions into textured quads, so it must follow paint.
 * The key does not cover the atlas's pixels, so forgetPainted has to come before the first paint
 * with a new atlas.
 */
#include "app/HudCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// As GL stores a colour in an 8-bit target.
Rgba toBytes(const glm::vec4& c) {
    // Clamped first, as a value over 1 would wrap round in the byte. 0.5 gives 127.5, which rounds
    // to 128.
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Rounds outward to whole pixels, so a partly covered pixel counts, then clamps both edges to
// bounds: x 10.5 with w 20 spans 10 to 31, a width of 21. What lies wholly outside collapses to
// zero width or height, which empty detects.
HudRegion clipped(float x, float y, float w, float h, const HudRegion& bounds) {
    const auto clamp = [](float v, int lo, int hi) {
        return std::clamp(static_cast<int>(v), lo, hi);
    };
    const int x0 = clamp(std::floor(x), bounds.x, bounds.x + bounds.w);
    const int y0 = clamp(std::floor(y), bounds.y, bounds.y + bounds.h);
    const int x1 = clamp(std::ceil(x + w), bounds.x, bounds.x + bounds.w);
    const int y1 = clamp(std::ceil(y + h), bounds.y, bounds.y + bounds.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool empty(const HudRegion& r) {
    return r.w <= 0 || r.h <= 0;
}

bool inside(const HudRegion& inner, const HudRegion& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

HudRegion tileBox(const HudRect& t, const HudRegion& bounds) {
    return clipped(t.x, t.y, t.w, t.h, bounds);
}

// The held tile first, then the others.
std::vector<HudTile> allTiles(const HudLayout& layout) {
    std::vector<HudTile> tiles;
    if (layout.showTile) {
        tiles.push_back(HudTile{layout.tile, layout.tileCell});
    }
    tiles.insert(tiles.end(), layout.tiles.begin(), layout.tiles.end());
    return tiles;
}

HudRegion labelBox(const HudLabel& label, const HudRegion& bounds) {
    return clipped(label.x, label.y, textWidth(label.text), GLYPH_HEIGHT, bounds);
}

// Everything that decides a region's pixels, as bytes: the rects and labels over it, in order.
std::string contentKey(const HudLayout& layout, const HudRegion& region) {
    std::string key;
    const auto append = [&key](const void* data, std::size_t size) {
        key.append(static_cast<const char*>(data), size);
    };
    for (const HudRect& rect : layout.rects) {
        if (!empty(clipped(rect.x, rect.y, rect.w, rect.h, region))) {
            // Raw bytes can be compared because HudRect holds only floats, with no padding between
            // them. The whole rect goes in, not its clipped part, so a moved rect repaints every
            // region it touches.
            append(&rect, sizeof rect);
        }
    }
    for (const HudTile& tile : allTiles(layout)) {
        if (!empty(tileBox(tile.rect, region))) {
            append(&tile.rect, sizeof tile.rect);
            append(&tile.cell, sizeof tile.cell);
        }
    }
    for (const HudLabel& label : layout.labels) {
        if (!empty(labelBox(label, region))) {
            append(&label.x, sizeof label.x);
            append(&label.y, sizeof label.y);
            append(&label.color, sizeof label.color);
            key += label.text;
            // Marks the end of the text, so that the next label's bytes cannot run on from it.
            key += '\0';
        }
    }
    return key;
}

} // namespace

void HudCanvas::paint(const HudLayout& layout, const FontInk& ink, const HudAtlas& atlas, int width,
                      int height) {
    // The image is cleared and the keys dropped together: a key kept here would claim pixels that
    // are gone. Negative sizes become 0.
    if (width != canvasWidth || height != canvasHeight) {
        canvasWidth = std::max(width, 0);
        canvasHeight = std::max(height, 0);
        rgba.assign(static_cast<std::size_t>(canvasWidth) * canvasHeight * 4, 0);
        painted.clear();
    }
    const HudRegion window{0, 0, canvasWidth, canvasHeight};
    std::vector<HudRegion> regions;
    for (const HudRect& rect : layout.rects) {
        const HudRegion region = clipped(rect.x, rect.y, rect.w, rect.h, window);
        if (!empty(region)) {
            regions.push_back(region);
        }
    }
    // A region inside another is drawn with it; of two equal ones the first is kept.
    shownRegions.clear();
    for (std::size_t i = 0; i < regions.size(); ++i) {
        bool covered = false;
        for (std::size_t j = 0; j < regions.size() && !covered; ++j) {
            // The crosshair's four rects leave two regions, as each white bar lies inside its dark
            // rim. For equal regions j < i lets the earlier one win; without it each would cover
            // the other and both would vanish.
            covered =
                j != i && inside(regions[i], regions[j]) && (regions[i] != regions[j] || j < i);
        }
        if (!covered) {
            shownRegions.push_back(regions[i]);
        }
    }
    // Regions overlap only where the same rects and labels cover both, so a region painted
    // earlier with the same content still holds its pixels.
    std::vector<Painted> now;
    changed.clear();
    for (const HudRegion& region : shownRegions) {
        Painted p{region, contentKey(layout, region)};
        if (std::ranges::find(painted, p) == painted.end()) {
            paintRegion(layout, ink, atlas, region);
            changed.push_back(region);
        }
        now.push_back(std::move(p));
    }
    painted = std::move(now);
}

void HudCanvas::paintRegion(const HudLayout& layout, const FontInk& ink, const HudAtlas& atlas,
                            const HudRegion& region) {
    // Every rect is clipped to the region and filled in layout order, so the slot inside the hand
    // panel is painted here though it is no region itself.
    for (const HudRect& rect : layout.rects) {
        fill(clipped(rect.x, rect.y, rect.w, rect.h, region), rect.color);
    }
    for (const HudTile& tile : allTiles(layout)) {
        blendTile(tile, atlas, region);
    }
    for (const HudLabel& label : layout.labels) {
        if (!empty(labelBox(label, region))) {
            write(label, ink, region);
        }
    }
}

void HudCanvas::fill(const HudRegion& region, const glm::vec4& color) {
    const Rgba bytes = toBytes(color);
    for (int y = region.y; y < region.y + region.h; ++y) {
        std::uint8_t* row = &rgba[(static_cast<std::size_t>(y) * canvasWidth + region.x) * 4];
        for (int x = 0; x < region.w; ++x) {
            std::memcpy(row + x * 4, bytes.data(), bytes.size());
        }
    }
}

// Samples the atlas cell as GL's nearest filter would over the tile's rect, and blends it over
// what is painted there (plant and leaf tiles have see-through texels).
void HudCanvas::blendTile(const HudTile& tile, const HudAtlas& atlas, const HudRegion& clip) {
    const HudRegion box = tileBox(tile.rect, clip);
    // Without a complete atlas the tile is left out and the panel below stays. The size tests also
    // keep cellW and cellH above zero.
    if (empty(box) || atlas.width < ATLAS_COLUMNS || atlas.height < ATLAS_ROWS ||
        atlas.rgba.size() < static_cast<std::size_t>(atlas.width) * atlas.height * 4) {
        return;
    }
    const int cellW = atlas.width / ATLAS_COLUMNS;
    const int cellH = atlas.height / ATLAS_ROWS;
    const int cellX = std::clamp(static_cast<int>(tile.cell.x), 0, ATLAS_COLUMNS - 1);
    const int cellY = std::clamp(static_cast<int>(tile.cell.y), 0, ATLAS_ROWS - 1);
    const HudRect& rect = tile.rect;
    for (int y = box.y; y < box.y + box.h; ++y) {
        // The pixel's centre picks the texel: with a 32-pixel cell on a 64-pixel rect, rows 0 and
        // 1 give 0.25 and 0.75, both texel row 0, and row 2 gives 1.25, texel row 1. imageRow
        // counts from the top, hence the flip below for an atlas stored bottom row first.
        const int imageRow = cellY * cellH + static_cast<int>((y - rect.y + 0.5f) * cellH / rect.h);
        const std::uint8_t* row =
            &atlas.rgba[static_cast<std::size_t>(atlas.height - 1 - imageRow) * atlas.width * 4];
        for (int x = box.x; x < box.x + box.w; ++x) {
            const int column =
                cellX * cellW + static_cast<int>((x - rect.x + 0.5f) * cellW / rect.w);
            const std::uint8_t* texel = row + static_cast<std::size_t>(column) * 4;
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * canvasWidth + x) * 4];
            const int alpha = texel[3];
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to nearest in integers: texel 200 at alpha 128 over 100 gives
                // (25600 + 12700 + 127) / 255 = 150. Alpha 0 leaves the pixel as it was and 255
                // replaces it. The pixel's own alpha byte is not touched.
                pixel[c] = static_cast<std::uint8_t>(
                    (texel[c] * alpha + pixel[c] * (255 - alpha) + 127) / 255);
            }
        }
    }
}

void HudCanvas::write(const HudLabel& label, const FontInk& ink, const HudRegion& clip) {
    if (ink.size() < static_cast<std::size_t>(FONT_TEXTURE_WIDTH) * FONT_TEXTURE_HEIGHT) {
        return;
    }
    const Rgba bytes = toBytes(label.color);
    int left = static_cast<int>(std::floor(label.x));
    const int top = static_cast<int>(std::floor(label.y));
    for (const int cell : fontCells(label.text)) {
        // Cell 33, 'A', is column 1 of row 2, so its ink starts at x 9, y 30.
        const int cellX = cell % FONT_COLUMNS * GLYPH_WIDTH;
        const int cellY = cell / FONT_COLUMNS * GLYPH_HEIGHT;
        const HudRegion glyph = clipped(static_cast<float>(left), static_cast<float>(top),
                                        GLYPH_WIDTH, GLYPH_HEIGHT, clip);
        for (int y = glyph.y; y < glyph.y + glyph.h; ++y) {
            // y - top and x - left are positions within the glyph, so one cut by the region's edge
            // keeps its visible pixels in place.
            const std::uint8_t* inkRow =
                &ink[static_cast<std::size_t>(cellY + y - top) * FONT_TEXTURE_WIDTH + cellX];
            for (int x = glyph.x; x < glyph.x + glyph.w; ++x) {
                if (inkRow[x - left] != 0) {
                    std::memcpy(&rgba[(static_cast<std::size_t>(y) * canvasWidth + x) * 4],
                                bytes.data(), bytes.size());
                }
            }
        }
        left += GLYPH_WIDTH;
    }
}

std::vector<float> hudVertices(const HudCanvas& canvas) {
    std::vector<float> v;
    const float w = static_cast<float>(std::max(canvas.width(), 1));
    const float h = static_cast<float>(std::max(canvas.height(), 1));
    for (const HudRegion& r : canvas.regions()) {
        const HudRect rect{static_cast<float>(r.x), static_cast<float>(r.y),
                           static_cast<float>(r.w), static_cast<float>(r.h), glm::vec4(1.0f)};
        // Texture coordinates are fractions of the canvas: x 8 with w 72 on a canvas 800 wide
        // gives u from 0.01 to 0.1.
        addHudQuad(v, rect, rect.x / w, rect.y / h, (rect.x + rect.w) / w, (rect.y + rect.h) / h);
    }
    return v;
}
