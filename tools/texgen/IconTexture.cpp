// icon-N.png: the game's menu icon in the sizes a desktop's icon theme asks for. A black hole
// with its accretion disc on a rounded tile of night sky, drawn as a function of the position
// in the tile and averaged over 4 x 4 samples per pixel, so every size is sharp at its scale.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "DrawColor.h"

namespace {

constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int SUBSAMPLES = 4;
constexpr float CORNER = 0.18f;  // of the tile's side
constexpr float HOLE = 0.19f;    // radius of the black disc
constexpr float GLOW = 0.235f;   // outer radius of the photon ring
constexpr float DISC_RX = 0.46f; // the accretion disc, seen almost edge-on
constexpr float DISC_RY = 0.14f;
constexpr float DISC_INNER = 0.58f; // of the outer ellipse
constexpr float TILT = -0.22f;      // radians

struct Linear {
    float r, g, b, a;
};

Linear linear(Rgba c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Linear over(Linear below, Linear above) {
    const float keep = 1.0f - above.a;
    return {above.r * above.a + below.r * keep, above.g * above.a + below.g * keep,
            above.b * above.a + below.b * keep, above.a + below.a * keep};
}

bool insideTile(float u, float v) {
    const float cx = std::clamp(u, CORNER, 1.0f - CORNER);
    const float cy = std::clamp(v, CORNER, 1.0f - CORNER);
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= CORNER * CORNER;
}

// Where on the disc (0 inner edge, 1 outer edge) a point is, or a negative value off it.
float onDisc(float x, float y) {
    const float c = std::cos(TILT);
    const float s = std::sin(TILT);
    const float rx = x * c - y * s;
    const float ry = x * s + y * c;
    const float e = std::sqrt((rx / DISC_RX) * (rx / DISC_RX) + (ry / DISC_RY) * (ry / DISC_RY));
    if (e > 1.0f || e < DISC_INNER) {
        return -1.0f;
    }
    return (e - DISC_INNER) / (1.0f - DISC_INNER);
}

Linear discColour(float t) {
    const Rgba hot = mix(rgb(0xfff4d0), rgb(0xffa030), std::min(1.0f, t * 1.6f));
    const Rgba c = mix(hot, rgb(0xc03a10), std::max(0.0f, t - 0.5f) * 2.0f);
    Linear l = linear(c);
    l.a = 1.0f - 0.55f * t * t; // the outer rim fades into the sky
    return l;
}

// Premultiplied colour of one sample; (u, v) in [0, 1] with v down.
Linear sample(float u, float v) {
    if (!insideTile(u, v)) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    Linear colour = linear(mix(rgb(0x2a1858), rgb(0x070a1c), v));
    const float x = u - 0.5f;
    const float y = v - 0.5f;
    const float r = std::sqrt(x * x + y * y);
    const float disc = onDisc(x, y);
    // The far half of the disc lies behind the hole, the near half in front of it.
    const bool near = x * std::sin(TILT) + y * std::cos(TILT) > 0.0f;
    if (disc >= 0.0f && !near) {
        colour = over(colour, discColour(disc));
    }
    if (r < GLOW) {
        const float t = (r - HOLE) / (GLOW - HOLE);
        Linear glow = linear(rgb(0xffd890));
        glow.a = std::clamp(1.0f - std::abs(t - 0.35f) * 1.6f, 0.0f, 1.0f);
        colour = over(colour, glow);
    }
    if (r < HOLE) {
        colour = over(colour, linear(rgb(0x000000)));
    }
    if (disc >= 0.0f && near) {
        colour = over(colour, discColour(disc));
    }
    return {colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a};
}

void drawIcon(const std::filesystem::path& dir, int size) {
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Linear sum{0.0f, 0.0f, 0.0f, 0.0f};
            for (int sy = 0; sy < SUBSAMPLES; ++sy) {
                for (int sx = 0; sx < SUBSAMPLES; ++sx) {
                    const float u = (x + (sx + 0.5f) / SUBSAMPLES) / size;
                    const float v = (y + (sy + 0.5f) / SUBSAMPLES) / size;
                    const Linear s = sample(u, v);
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
                }
            }
            const float n = SUBSAMPLES * SUBSAMPLES;
            const float a = sum.a / n;
            const float unpremultiply = a > 0.0f ? 1.0f / sum.a : 0.0f;
            canvas.set(x, y,
                       Rgba{clampByte(sum.r * unpremultiply * 255.0f),
                            clampByte(sum.g * unpremultiply * 255.0f),
                            clampByte(sum.b * unpremultiply * 255.0f), clampByte(a * 255.0f)});
        }
    }
    canvas.writePng(dir / ("icon-" + std::to_string(size) + ".png"));
}

} // namespace

void drawIcons(const std::filesystem::path& dir) {
    for (int size : ICON_SIZES) {
        drawIcon(dir, size);
    }
}
