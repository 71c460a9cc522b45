#pragma once

#include <algorithm>
#include <cstdint>

#include "Canvas.h"

// Colour arithmetic for the texture generator (single-threaded tool).

inline Rgba rgb(std::uint32_t hex, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
            static_cast<std::uint8_t>(hex), alpha};
}

inline std::uint8_t clampByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

// Linear blend of every channel, alpha included.
inline Rgba mix(Rgba a, Rgba b, float t) {
    return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
            clampByte(a.b + (b.b - a.b) * t), clampByte(a.a + (b.a - a.a) * t)};
}

// Brightness: 1 keeps the colour, below darkens, above lightens; alpha is kept.
inline Rgba scale(Rgba c, float f) {
    return {clampByte(c.r * f), clampByte(c.g * f), clampByte(c.b * f), c.a};
}

inline Rgba withAlpha(Rgba c, std::uint8_t a) {
    return {c.r, c.g, c.b, a};
}
