#version 330 core

layout(location = 0) in vec3 aPos;   // world position
layout(location = 1) in vec3 aShade; // per-face brightness, the same in all three
layout(location = 2) in vec2 aTex;   // in blocks: repeats once per block across a merged face
layout(location = 3) in vec2 aTile;  // atlas cell (column, row)

uniform mat4 camMatrix;
uniform mat4 model;
uniform vec3 camPos;
uniform float k; // curvature: 0 keeps the world flat

// One interpolated vector is the least a software rasteriser sets up per triangle: the texture
// coordinate, the shade and the atlas cell's number, the last two the same at every vertex of a
// face, so they reach each fragment unchanged.
out vec4 face;

// The atlas is a grid of 16 columns and 10 rows of square cells, row 0 at the top of the image.
const ivec2 ATLAS_CELLS = ivec2(16, 10);

void main() {
    vec4 world = model * vec4(aPos, 1.0);
    // The ground falls away with the squared horizontal distance, so the world looks like a
    // curved surface around the viewer.
    vec2 away = world.xz - camPos.xz;
    world.y -= k * dot(away, away);
    gl_Position = camMatrix * world;
    // Out-of-grid cells would fetch outside the image; show the nearest edge cell instead.
    ivec2 t = clamp(ivec2(floor(aTile + 0.5)), ivec2(0), ATLAS_CELLS - ivec2(1));
    face = vec4(aTex, aShade.r, float(t.x + t.y * ATLAS_CELLS.x));
}
