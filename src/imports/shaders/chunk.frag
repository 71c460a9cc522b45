#version 330 core

in vec3 shade;
in vec2 texCoord;
flat in vec2 tile;

uniform sampler2D tex0;
uniform int useTexture;
uniform vec4 color;

out vec4 FragColor;

// SOLID_TILES: the variant for faces whose tiles have no empty texels. Without a discard the
// rasteriser can reject hidden fragments before shading them.

// The atlas is a grid of 16 columns and 10 rows of square cells, row 0 at the top of the image.
const vec2 ATLAS_CELLS = vec2(16.0, 10.0);

void main() {
    vec4 texel = vec4(1.0);
    ivec2 size = textureSize(tex0, 0);
    ivec2 cell = size / ivec2(ATLAS_CELLS);
    // Without a usable atlas the faces keep their shade instead of vanishing.
    if (useTexture != 0 && cell.x > 0 && cell.y > 0) {
        // Out-of-grid cells would fetch outside the image; show the nearest edge cell instead.
        ivec2 t = clamp(ivec2(floor(tile + 0.5)), ivec2(0), ivec2(ATLAS_CELLS) - ivec2(1));
        // Images load bottom row first, so row r sits (r + 1) cells below the top edge.
        ivec2 origin = ivec2(t.x * cell.x, size.y - (t.y + 1) * cell.y);
        // Whole texels inside the cell: nothing from the neighbouring cells bleeds in.
        ivec2 inCell = clamp(ivec2(fract(texCoord) * vec2(cell)), ivec2(0), cell - ivec2(1));
        texel = texelFetch(tex0, origin + inCell, 0);
    }
#ifndef SOLID_TILES
    // Plants are cut-outs: their empty texels leave no colour and no depth.
    if (texel.a < 0.5) {
        discard;
    }
#endif
    FragColor = vec4(texel.rgb * shade * color.rgb, 1.0);
}
