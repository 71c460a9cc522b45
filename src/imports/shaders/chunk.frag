#version 330 core

in vec3 shade;
in vec2 texCoord;
flat in ivec2 cellOrigin; // the atlas cell's first texel
flat in ivec2 cellSize;   // its size in texels; zero without a usable atlas

uniform sampler2D tex0;
uniform vec4 color;

out vec4 FragColor;

// SOLID_TILES: the variant for faces whose tiles have no empty texels. Without a discard the
// rasteriser can reject hidden fragments before shading them.

void main() {
    vec4 texel = vec4(1.0);
    // Without a usable atlas the faces keep their shade instead of vanishing.
    if (cellSize.x > 0 && cellSize.y > 0) {
        // Whole texels inside the cell: nothing from the neighbouring cells bleeds in.
        ivec2 inCell = clamp(ivec2(fract(texCoord) * vec2(cellSize)), ivec2(0), cellSize - ivec2(1));
        texel = texelFetch(tex0, cellOrigin + inCell, 0);
    }
#ifndef SOLID_TILES
    // Plants are cut-outs: their empty texels leave no colour and no depth.
    if (texel.a < 0.5) {
        discard;
    }
#endif
    FragColor = vec4(texel.rgb * shade * color.rgb, 1.0);
}
