/*
 * Turns the display's lines into one texture and a list of triangles, and draws them in a single
 * call. The constructor renders the font into a texture and reads it back as ink, so that the
 * canvas can be painted on the CPU. On a frame, draw() first checks the atlas, then compares lines
 * and window size with those last shown, and calls rebuild() only if they differ. rebuild() lays
 * out, paints, uploads the changed regions and refills the vertex buffer. The GL objects live as
 * long as the renderer, so a context must be current from construction to destruction.
 */
#include "app/HudRenderer.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "sky/ShaderLoader.h"

namespace {

const char* const HUD_VERTEX_SOURCE = R"(#version 330 core
layout(location = 0) in vec2 aPos; // window pixels, origin at the top left
layout(location = 1) in vec2 aUV;
uniform vec2 screen;
out vec2 uv;
void main() {
    // At the near plane: drawn before the world, the panels hide what lies behind them.
    gl_Position = vec4(aPos.x / screen.x * 2.0 - 1.0, 1.0 - aPos.y / screen.y * 2.0, -1.0, 1.0);
    uv = aUV;
}
)";

const char* const HUD_FRAGMENT_SOURCE = R"(#version 330 core
in vec2 uv;
uniform sampler2D image;
out vec4 FragColor;
void main() {
    FragColor = texture(image, uv);
}
)";

// freeglut draws a 9 x 15 glyph this many pixels below its raster position's baseline.
constexpr int FONT_DESCENT = 4;

// White glyphs on a transparent ground, row 0 of the cell grid at the top of the texture.
GLuint renderFontTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, FONT_TEXTURE_WIDTH, FONT_TEXTURE_HEIGHT, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLint previous = 0;
    // The framebuffer binding is not part of what glPushAttrib saves, so it is kept by hand and
    // bound again at the end.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Without a program the bitmap glyphs go through the fixed pipeline and take the raster
    // colour.
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, FONT_TEXTURE_WIDTH, FONT_TEXTURE_HEIGHT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f); // latched by the raster position below
    for (int cell = 0; cell < FONT_GLYPHS; ++cell) {
        const auto code = static_cast<int>(cellCharacter(cell));
        const int x = (cell % FONT_COLUMNS) * GLYPH_WIDTH;
        // GL counts rows from the bottom, the cell grid from the top. For cell FONT_COLUMNS, the
        // first of the second row, x is 0 and bottom lies two glyph heights below the texture's
        // top edge.
        const int bottom = FONT_TEXTURE_HEIGHT - (cell / FONT_COLUMNS + 1) * GLYPH_HEIGHT;
        // Window positions bypass the matrices, so whatever transform is set does not matter. The
        // call also latches the current colour, which is why the colour is set before the loop.
        glWindowPos2i(x, bottom + FONT_DESCENT);
        glutBitmapCharacter(GLUT_BITMAP_9_BY_15, code);
    }
    glPopAttrib();

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &target);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// The font texture's alpha as ink, top row first.
FontInk readInk(GLuint texture) {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(FONT_TEXTURE_WIDTH) *
                                     FONT_TEXTURE_HEIGHT * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    FontInk ink(static_cast<std::size_t>(FONT_TEXTURE_WIDTH) * FONT_TEXTURE_HEIGHT);
    for (int row = 0; row < FONT_TEXTURE_HEIGHT; ++row) {
        for (int x = 0; x < FONT_TEXTURE_WIDTH; ++x) {
            const std::size_t texel = static_cast<std::size_t>(row) * FONT_TEXTURE_WIDTH + x;
            // The texture's row 0 is its bottom row and goes to the last row of the ink, which
            // turns the picture over. Alpha of 128 or more counts as ink.
            ink[static_cast<std::size_t>(FONT_TEXTURE_HEIGHT - 1 - row) * FONT_TEXTURE_WIDTH + x] =
                texels[texel * 4 + 3] > 127 ? 1 : 0;
        }
    }
    return ink;
}

HudAtlas readAtlas(GLuint texture) {
    HudAtlas atlas;
    // Name 0 means no atlas: the image is returned as constructed, without a GL call.
    if (texture == 0) {
        return atlas;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    // The size is asked of the texture itself, as the caller passes only its name. Rows are kept
    // in the texture's own order, unlike in readInk().
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &atlas.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &atlas.height);
    atlas.rgba.resize(static_cast<std::size_t>(atlas.width) * atlas.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return atlas;
}

} // namespace

HudRenderer::HudRenderer() {
    program = createProgram(HUD_VERTEX_SOURCE, HUD_FRAGMENT_SOURCE);
    screenLoc = glGetUniformLocation(program, "screen");
    textureLoc = glGetUniformLocation(program, "image");
    font = renderFontTexture();
    // Needs the finished font texture, so it must follow renderFontTexture().
    ink = readInk(font);
    glGenTextures(1, &canvasTexture);
    glBindTexture(GL_TEXTURE_2D, canvasTexture);
    // GL's default minifying filter wants mipmaps. This texture has only level 0 and would be
    // incomplete, and sample as black, without this setting. Its storage is made later, by the
    // first uploadCanvas().
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = HUD_VERTEX_FLOATS * sizeof(float);
    // The vertex array remembers the buffer bound at this moment, so rebuild() can refill vbo
    // without describing the attributes again. Each vertex starts with a position of two floats,
    // then two of texture coordinates.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

HudRenderer::~HudRenderer() {
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteTextures(1, &canvasTexture);
    glDeleteTextures(1, &font);
    glDeleteProgram(program);
}

void HudRenderer::useAtlas(GLuint atlas) {
    // Only the name is compared: new pixels under the same name are not read. Since atlasName
    // starts at 0, drawing without an atlas from the start never reads one.
    if (atlas != atlasName) {
        atlasName = atlas;
        atlasImage = readAtlas(atlas);
        canvas.forgetPainted();
        shownWidth = -1; // repaint on this frame
    }
}

// Only repainted regions are sent; the texture keeps the others from earlier uploads.
void HudRenderer::uploadCanvas() {
    glBindTexture(GL_TEXTURE_2D, canvasTexture);
    // New storage has undefined contents, so after a size change the canvas must report as changed
    // every region that will be drawn.
    if (canvas.width() != textureWidth || canvas.height() != textureHeight) {
        textureWidth = canvas.width();
        textureHeight = canvas.height();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, textureWidth, textureHeight, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Each region is cut out of the full canvas. The row length makes GL step by whole canvas
    // rows, and the skips move to the region's corner: for one at (10, 20) it passes over 20 rows
    // and then 10 pixels.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, canvas.width());
    for (const HudRegion& r : canvas.changedRegions()) {
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE,
                        canvas.pixels().data());
    }
    // These settings are global to the context; left as they are, they would skew later texture
    // uploads elsewhere. The values put back are GL's defaults.
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void HudRenderer::rebuild(const HudLines& lines, int width, int height, const QuestBook* book) {
    const HudLayout layout = layoutHud(lines, width, height, book);
    // Painting comes before uploadCanvas() and hudVertices(), which both read the canvas as just
    // painted.
    canvas.paint(layout, ink, atlasImage, width, height);
    uploadCanvas();
    const std::vector<float> data = hudVertices(canvas);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    vertices = static_cast<GLsizei>(data.size() / HUD_VERTEX_FLOATS);
    // Uniforms stay with the program, so they need setting only here: a new window size always
    // leads to a rebuild. The program must be in use while they are set.
    glUseProgram(program);
    glUniform2f(screenLoc, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(textureLoc, 0);
    shown = lines;
    shownWidth = width;
    shownHeight = height;
    ++rebuildCount;
}

void HudRenderer::draw(const HudLines& lines, int width, int height, GLuint atlas,
                       const QuestBook* book, bool beforeWorld) {
    if (program == 0) {
        return;
    }
    // Must come before the comparison below, because a new atlas resets shownWidth to force the
    // rebuild.
    useAtlas(atlas);
    if (width != shownWidth || height != shownHeight || !(lines == shown)) {
        rebuild(lines, width, height, book);
    }
    if (beforeWorld) {
        // The panels write the nearest depth, so the world's fragments behind them fail the
        // depth test and are never shaded.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }
    // Culling stays off after the call, while blending and the depth state are set again at the
    // end whatever they were before.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, canvasTexture);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, vertices);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glEnable(GL_BLEND);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}
