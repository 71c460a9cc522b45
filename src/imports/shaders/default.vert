#version 330 core

layout(location = 0) in vec3 aPos;   // model space, feet at the origin
layout(location = 1) in vec3 aColor; // sandy tint of the body
layout(location = 2) in vec2 aTex;

uniform mat4 camMatrix;
uniform mat4 model;
uniform vec3 camPos;
uniform float k; // the same bend as the chunks, so creatures stay on the curved ground

out vec3 tint;
out vec2 texCoord;

void main() {
    vec4 world = model * vec4(aPos, 1.0);
    vec2 away = world.xz - camPos.xz;
    world.y -= k * dot(away, away);
    gl_Position = camMatrix * world;
    tint = aColor;
    texCoord = aTex;
}
