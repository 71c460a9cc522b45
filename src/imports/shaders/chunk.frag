#version 330 core

in vec4 face; // texture coordinate, shade, atlas cell number
#ifdef QUAD_IDS
flat in uint quadNumber;
uniform uint meshNumber; // from 1; 0 marks what is no solid quad (render/VisibleQuads.h)
#endif

uniform sampler2D tex0;
uniform int useTexture;
uniform vec4 color;

out vec4 FragColor;

const ivec2 ATLAS_CELLS = ivec2(16, 10);

// SOLID_TILES: the variant for faces whose tiles have no empty texels. Without a discard the
// rasteriser can reject hidden fragments before shading them.
// QUAD_IDS: the variants that write, in place of a colour, which quad of which mesh is nearest
// (four bytes, lowest first); a cut-out writes none, unless PLANT_IDS: plant crosses number
// their kept texels too.

#ifdef QUAD_IDS
vec4 quadIdColour() {
    uint id = meshNumber << 18 | quadNumber;
    return vec4(uvec4(id, id >> 8, id >> 16, id >> 24) & 255u) / 255.0;
}
#endif

void main() {
#if defined(QUAD_IDS) && defined(SOLID_TILES)
    FragColor = quadIdColour();
    return;
#endif
    vec4 texel = vec4(1.0);
    ivec2 size = textureSize(tex0, 0);
    ivec2 cellSize = size / ATLAS_CELLS;
    // Without a usable atlas the faces keep their shade instead of vanishing.
    if (useTexture != 0 && cellSize.x > 0 && cellSize.y > 0) {
        int cell = int(face.w + 0.5);
        ivec2 t = ivec2(cell % ATLAS_CELLS.x, cell / ATLAS_CELLS.x);
        // Images load bottom row first, so row r sits (r + 1) cells below the top edge.
        ivec2 cellOrigin = ivec2(t.x * cellSize.x, size.y - (t.y + 1) * cellSize.y);
        // Whole texels inside the cell: nothing from the neighbouring cells bleeds in.
        ivec2 inCell = clamp(ivec2(fract(face.xy) * vec2(cellSize)), ivec2(0), cellSize - ivec2(1));
        texel = texelFetch(tex0, cellOrigin + inCell, 0);
    }
#ifndef SOLID_TILES
    // Plants are cut-outs: their empty texels leave no colour and no depth.
    if (texel.a < 0.5) {
        discard;
    }
#endif
#if defined(QUAD_IDS) && defined(PLANT_IDS)
    FragColor = quadIdColour();
#elif defined(QUAD_IDS)
    FragColor = vec4(0.0);
#else
    FragColor = vec4(texel.rgb * face.z * color.rgb, 1.0);
#endif
}
