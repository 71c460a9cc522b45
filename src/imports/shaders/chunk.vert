#version 330 core

layout(location = 0) in vec3 aPos;   // world position
layout(location = 1) in vec3 aShade; // per-face brightness
layout(location = 2) in vec2 aTex;   // in blocks: repeats once per block across a merged face
layout(location = 3) in vec2 aTile;  // atlas cell (column, row)

uniform mat4 camMatrix;
uniform mat4 model;
uniform vec3 camPos;
uniform float k; // curvature: 0 keeps the world flat

out vec3 shade;
out vec2 texCoord;
flat out vec2 tile;

void main() {
    vec4 world = model * vec4(aPos, 1.0);
    // The ground falls away with the squared horizontal distance, so the world looks like a
    // curved surface around the viewer.
    vec2 away = world.xz - camPos.xz;
    world.y -= k * dot(away, away);
    gl_Position = camMatrix * world;
    shade = aShade;
    texCoord = aTex;
    tile = aTile;
}
