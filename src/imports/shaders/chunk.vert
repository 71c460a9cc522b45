#version 330 core

layout(location = 0) in vec3 aPos;   // world position
layout(location = 1) in vec3 aShade; // per-face brightness
layout(location = 2) in vec2 aTex;   // in blocks: repeats once per block across a merged face
layout(location = 3) in vec2 aTile;  // atlas cell (column, row)

uniform mat4 camMatrix;
uniform mat4 model;
uniform vec3 camPos;
uniform float k; // curvature: 0 keeps the world flat
uniform sampler2D tex0;
uniform int useTexture;

out vec3 shade;
out vec2 texCoord;
// The cell is the same for every vertex of a face, so it is found once per vertex rather than
// once per pixel.
flat out ivec2 cellOrigin;
flat out ivec2 cellSize;

// The atlas is a grid of 16 columns and 10 rows of square cells, row 0 at the top of the image.
const vec2 ATLAS_CELLS = vec2(16.0, 10.0);

void main() {
    vec4 world = model * vec4(aPos, 1.0);
    // The ground falls away with the squared horizontal distance, so the world looks like a
    // curved surface around the viewer.
    vec2 away = world.xz - camPos.xz;
    world.y -= k * dot(away, away);
    gl_Position = camMatrix * world;
    shade = aShade;
    texCoord = aTex;

    ivec2 size = textureSize(tex0, 0);
    cellSize = useTexture != 0 ? size / ivec2(ATLAS_CELLS) : ivec2(0);
    // Out-of-grid cells would fetch outside the image; show the nearest edge cell instead.
    ivec2 t = clamp(ivec2(floor(aTile + 0.5)), ivec2(0), ivec2(ATLAS_CELLS) - ivec2(1));
    // Images load bottom row first, so row r sits (r + 1) cells below the top edge.
    cellOrigin = ivec2(t.x * cellSize.x, size.y - (t.y + 1) * cellSize.y);
}
