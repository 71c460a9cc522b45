#pragma once

#include <array>
#include <cstdint>

// A chunk's column in sections of 16 blocks up, and which faces of each section see each other
// through the cells inside: one bit per pair of faces. The drawing walk (render/SectionWalk.h)
// goes from section to section only through linked faces, so caves and closed rooms behind the
// ground are left out; the mesher finds the links (meshing/SectionLinks.h). Faces use the quads'
// direction codes: 0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y. Header only, plain data.
constexpr int SECTION_BLOCKS = 16;
constexpr int COLUMN_SECTIONS = 8;

// 15 pairs of faces.
using SectionLinkBits = std::uint16_t;
using SectionLinks = std::array<SectionLinkBits, COLUMN_SECTIONS>;

constexpr SectionLinkBits ALL_LINKED = 0x7FFF;

constexpr int oppositeFace(int face) {
    return face ^ 1;
}

constexpr SectionLinkBits linkBit(int a, int b) {
    if (a > b) {
        const int t = a;
        a = b;
        b = t;
    }
    // Pairs (0,1) ... (0,5), (1,2) ... (4,5), in that order.
    const int index = a * 5 - a * (a - 1) / 2 + (b - a - 1);
    return static_cast<SectionLinkBits>(1u << index);
}

constexpr bool linked(SectionLinkBits links, int a, int b) {
    return a != b && (links & linkBit(a, b)) != 0;
}

inline SectionLinks allLinked() {
    SectionLinks links;
    links.fill(ALL_LINKED);
    return links;
}
