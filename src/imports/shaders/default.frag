#version 330 core

in vec3 tint;
in vec2 texCoord;

uniform sampler2D tex0;
uniform int useTexture;
uniform vec4 color;

out vec4 FragColor;

void main() {
    vec4 base = useTexture != 0 ? texture(tex0, texCoord) : vec4(1.0);
    // A light touch of the vertex tint keeps the art readable while the apex stays paler.
    vec3 lit = base.rgb * mix(vec3(1.0), tint, 0.3);
    FragColor = vec4(lit, base.a) * color;
}
