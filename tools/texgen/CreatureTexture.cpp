// teve.png: the creature's skin. Each pyramid side shows the triangle from the bottom edge of the
// image up to its top centre, so the face sits low and wide.
#include <cmath>

#include "Canvas.h"
#include "DrawColor.h"

namespace {

constexpr int SIZE = 64;
constexpr std::uint32_t SKIN_SEED = 0x7e7e;

// Warm skin, lighter towards the top, with soft diagonal bands and a little grain.
void drawSkin(Canvas& canvas) {
    const Rgba low{214, 120, 64};
    const Rgba high{250, 196, 120};
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            Rgba c = mix(high, low, static_cast<float>(y) / (SIZE - 1));
            if (((x + y) / 6) % 2 == 0) {
                c = mix(c, rgb(0xffe6aa), 0.18f);
            }
            canvas.set(x, y, mix(c, rgb(0x783c1e), 0.12f * noise01(x, y, SKIN_SEED)));
        }
    }
}

void disc(Canvas& canvas, float cx, float cy, float radius, Rgba c) {
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float dx = x + 0.5f - cx;
            const float dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= radius * radius) {
                canvas.set(x, y, c);
            }
        }
    }
}

void eye(Canvas& canvas, float cx, float cy) {
    disc(canvas, cx, cy, 5.5f, Rgba{70, 35, 20});
    disc(canvas, cx, cy, 4.5f, Rgba{255, 255, 250});
    disc(canvas, cx + 0.5f, cy + 0.8f, 2.6f, Rgba{35, 30, 60});
    disc(canvas, cx + 1.5f, cy - 0.3f, 0.9f, Rgba{255, 255, 255});
}

// The lower half of a ring: a grin.
void smile(Canvas& canvas, float cx, float cy, float radius, float thickness) {
    for (int y = static_cast<int>(cy); y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float dx = x + 0.5f - cx;
            const float dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (std::abs(d - radius) <= thickness / 2.0f) {
                canvas.set(x, y, Rgba{110, 30, 30});
            }
        }
    }
}

void sparkle(Canvas& canvas, int cx, int cy) {
    const Rgba gold{255, 240, 150};
    for (int i = -3; i <= 3; ++i) {
        canvas.set(cx + i, cy, gold);
        canvas.set(cx, cy + i, gold);
    }
    canvas.set(cx - 1, cy - 1, gold);
    canvas.set(cx + 1, cy + 1, gold);
    canvas.set(cx - 1, cy + 1, gold);
    canvas.set(cx + 1, cy - 1, gold);
}

} // namespace

void drawCreatureTexture(const std::filesystem::path& dir) {
    Canvas canvas(SIZE, SIZE);
    drawSkin(canvas);
    sparkle(canvas, 32, 12);
    eye(canvas, 23.0f, 37.0f);
    eye(canvas, 41.0f, 37.0f);
    disc(canvas, 15.5f, 47.0f, 3.0f, Rgba{240, 110, 120});
    disc(canvas, 48.5f, 47.0f, 3.0f, Rgba{240, 110, 120});
    smile(canvas, 32.0f, 43.0f, 8.5f, 2.2f);
    canvas.writePng(dir / "teve.png");
}
