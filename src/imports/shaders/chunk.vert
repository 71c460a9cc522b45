#version 330 core

// Eight bytes a vertex (meshing/PackedVertex.h).
layout(location = 0) in uvec4 aCorner;  // position from the mesh's origin, face code
layout(location = 1) in uvec4 aSurface; // texture coordinate in blocks, atlas column and row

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
// Per face code (0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y, then a plant's, unlit).
const float SHADES[7] = float[7](0.9, 0.8, 0.7, 0.6, 0.4, 1.0, 1.0);

void main() {
    vec4 world = model * vec4(vec3(aCorner.xyz), 1.0);
    // The ground falls away with the squared horizontal distance, so the world looks like a
    // curved surface around the viewer.
    vec2 away = world.xz - camPos.xz;
    world.y -= k * dot(away, away);
    gl_Position = camMatrix * world;
    // Out-of-grid cells would fetch outside the image; show the nearest edge cell instead.
    ivec2 t = min(ivec2(aSurface.zw), ATLAS_CELLS - ivec2(1));
    face = vec4(vec2(aSurface.xy), SHADES[min(aCorner.w, 6u)], float(t.x + t.y * ATLAS_CELLS.x));
}
