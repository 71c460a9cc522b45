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
#ifdef QUAD_IDS
// Every quad owns four vertices of its own (meshing/PackedVertex.h), so the index over four
// names it.
flat out uint quadNumber;
#endif

// The atlas is a grid of 16 columns and 10 rows of square cells, row 0 at the top of the image.
const ivec2 ATLAS_CELLS = ivec2(16, 10);
// Per face code (0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y, then one of no direction and a plant
// cross's two planes, all unlit).
const float SHADES[9] = float[9](0.9, 0.8, 0.7, 0.6, 0.4, 1.0, 1.0, 1.0, 1.0);
const uint PLANT_RISING = 7u;
const uint PLANT_FALLING = 8u;
// Per atlas cell, the texture coordinates (u0, v0, u1, v1) outside which a plant's tile keeps
// no texel (meshing/ChunkMaterial.cpp).
uniform vec4 plantBoxes[160];
uniform int wholePlants; // set: plant quads are drawn whole, as lines show them

void main() {
    ivec2 t = min(ivec2(aSurface.zw), ATLAS_CELLS - ivec2(1));
    vec3 corner = vec3(aCorner.xyz);
    vec2 uv = vec2(aSurface.xy);
    // A plant quad shrinks to the part of its tile with texels: the rest would be rasterised
    // and depth-tested only to be dropped.
    if (wholePlants == 0 && (aCorner.w == PLANT_RISING || aCorner.w == PLANT_FALLING)) {
        vec4 box = plantBoxes[t.x + t.y * ATLAS_CELLS.x];
        vec2 kept = mix(box.xy, box.zw, uv);
        float along = aCorner.w == PLANT_RISING ? kept.x - uv.x : uv.x - kept.x;
        corner += vec3(along, kept.y - uv.y, kept.x - uv.x);
        uv = kept;
    }
    vec4 world = model * vec4(corner, 1.0);
    // The ground falls away with the squared horizontal distance, so the world looks like a
    // curved surface around the viewer.
    vec2 away = world.xz - camPos.xz;
    world.y -= k * dot(away, away);
    gl_Position = camMatrix * world;
    // Out-of-grid cells would fetch outside the image; t shows the nearest edge cell instead.
    face = vec4(uv, SHADES[min(aCorner.w, 8u)], float(t.x + t.y * ATLAS_CELLS.x));
#ifdef QUAD_IDS
    quadNumber = uint(gl_VertexID) / 4u;
#endif
}
