/*
 * Reads quad numbers back from an offscreen image and uses them to thin out index lists. A caller
 * runs beginBand, draws, then runs finishBand, whose callback suits markShownQuad;
 * appendShownQuads later copies the indices of the marked quads. Band limits, saved bindings and
 * the viewport pass from beginBand to finishBand through members, so the two must come in pairs.
 */
#include "render/VisibleQuads.h"

void VisibleQuads::resize(int w, int h) {
    width = w;
    height = h;
    // The names are made once, on first use; later size changes only give the same renderbuffers
    // new storage.
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
        glGenRenderbuffers(1, &depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool VisibleQuads::beginBand(int band, int w, int h) {
    if (w <= 0 || h <= 0) {
        return false;
    }
    // These must be saved before resize, which binds this class's own framebuffer.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawnBefore);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBefore);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (w != width || h != height || framebuffer == 0) {
        resize(w, h);
    }
    if (!complete) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawnBefore));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBefore));
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
    // Multiplying before dividing makes neighbouring bands meet without gap or overlap: a height
    // of 10 gives rows 0-2, 2-5, 5-7 and 7-10, ends excluded.
    rows0 = h * band / BANDS;
    rows1 = h * (band + 1) / BANDS;
    // The scissor limits glClear as well as the draws, so the other bands keep their contents.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, rows0, w, rows1 - rows0);
    // All four bytes at zero make the number 0, which finishBand takes as no quad.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void VisibleQuads::finishBand(
    const std::function<void(std::uint32_t mesh, std::uint32_t quad)>& shown) {
    const int rows = rows1 - rows0;
    pixels.resize(static_cast<std::size_t>(width) * rows * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads from the framebuffer beginBand bound, so the caller must not rebind the read
    // framebuffer in between.
    glReadPixels(0, rows0, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The scissor test ends up off whatever it was before, while both framebuffers and the
    // viewport return to their saved values.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawnBefore));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBefore));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    std::uint32_t last = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // The top byte is widened to unsigned first, because a value of 128 or more shifted by 24
        // does not fit a signed int.
        const std::uint32_t id = pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16 |
                                 static_cast<std::uint32_t>(pixels[i + 3]) << 24;
        // Neighbouring pixels mostly show the same quad.
        if (id == last) {
            continue;
        }
        last = id;
        // The low 18 bits hold the quad and the rest the mesh plus one, which keeps mesh 0 apart
        // from the background. Bytes 5, 0, 12, 0 make 786437, that is 3 << 18 plus 5, so mesh 2
        // and quad 5 are reported.
        if (id >> 18 != 0) {
            shown((id >> 18) - 1, id & (QUADS - 1));
        }
    }
}

void markShownQuad(std::vector<std::vector<std::uint8_t>>& shownOf, std::uint32_t mesh,
                   std::uint32_t quad) {
    if (mesh >= shownOf.size()) {
        return;
    }
    std::vector<std::uint8_t>& shown = shownOf[mesh];
    if (quad >= shown.size()) {
        shown.resize(quad + 1, 0);
    }
    shown[quad] = 1;
}

void appendShownQuads(GLuint indexBuffer, GLintptr firstByte, GLsizei count,
                      const std::vector<std::uint8_t>& shown, std::vector<GLuint>& kept) {
    std::vector<GLuint> drawn(static_cast<std::size_t>(count));
    // The copy target is used because binding an element array buffer would change the bound
    // vertex array.
    glBindBuffer(GL_COPY_READ_BUFFER, indexBuffer);
    glGetBufferSubData(GL_COPY_READ_BUFFER, firstByte,
                       static_cast<GLsizeiptr>(drawn.size() * sizeof(GLuint)), drawn.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    for (std::size_t i = 0; i + 6 <= drawn.size(); i += 6) {
        // A quad's first index is its first vertex or the one after (meshing/DrawOrder.h).
        const std::size_t quad = drawn[i] / 4;
        // First indices 8 and 9 both divide to quad 2. Quads past the end of the list were never
        // marked and are dropped.
        if (quad < shown.size() && shown[quad] != 0) {
            kept.insert(kept.end(), drawn.begin() + static_cast<std::ptrdiff_t>(i),
                        drawn.begin() + static_cast<std::ptrdiff_t>(i + 6));
        }
    }
}
