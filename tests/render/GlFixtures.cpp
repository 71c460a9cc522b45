/*
 * Writes small input files and sets up a framebuffer for render tests. buildMaterialShader writes
 * two sources into the working directory and builds a program from them. OffscreenTarget creates,
 * binds and clears its framebuffer on construction; pixel and depth read from whichever
 * framebuffer is bound, so no other may be bound in between.
 */
#include "GlFixtures.h"

#include <fstream>

#include <stb_image_write.h>

#include "render/Shader.h"

void writeTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void writePng(const std::string& path, int width, int height, int channels,
              const std::vector<unsigned char>& pixels) {
    // The last argument is the row stride in bytes. Rows are packed without padding, so pixels
    // must hold width * height * channels bytes.
    stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels);
}

namespace {

// The curvature term is zero for k = 0 but keeps k and camPos alive in the program.
constexpr char MATERIAL_VERTEX[] = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aTex;
uniform mat4 camMatrix;
uniform mat4 model;
uniform vec3 camPos;
uniform float k;
out vec2 texCoord;
void main() {
    vec4 world = model * vec4(aPos, 1.0);
    vec2 away = world.xz - camPos.xz;
    world.y -= k * dot(away, away);
    gl_Position = camMatrix * world;
    texCoord = aTex;
}
)";

// useTexture is tested at run time and both branches read color, so all three uniforms stay in the
// program and can be read back.
constexpr char MATERIAL_FRAGMENT[] = R"(#version 330 core
in vec2 texCoord;
out vec4 FragColor;
uniform sampler2D tex0;
uniform int useTexture;
uniform vec4 color;
void main() {
    FragColor = useTexture != 0 ? texture(tex0, texCoord) * color : color;
}
)";

} // namespace

// The caller owns the returned Shader.
Shader* buildMaterialShader() {
    writeTextFile("material.vert", MATERIAL_VERTEX);
    writeTextFile("material.frag", MATERIAL_FRAGMENT);
    return new Shader("material.vert", "material.frag");
}

OffscreenTarget::OffscreenTarget() {
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, SIZE, SIZE);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, SIZE, SIZE);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    // The viewport, clear values and depth mask set here stay in force after the target is
    // destroyed.
    glViewport(0, 0, SIZE, SIZE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    // glClear obeys the depth mask, so with writes off the depth buffer would keep undefined
    // contents.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

OffscreenTarget::~OffscreenTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteFramebuffers(1, &fbo);
}

// x and y count from the lower left corner, as GL does.
std::array<unsigned char, 4> OffscreenTarget::pixel(int x, int y) const {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

float OffscreenTarget::depth(int x, int y) const {
    // Depth lies in 0 ... 1, so -1 shows that nothing was read.
    float value = -1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &value);
    return value;
}
