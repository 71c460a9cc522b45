#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <GL/glew.h>

// Finds which solid quads a picture shows: its draws are made once more into a framebuffer of
// this class, each solid fragment writing its mesh's and quad's number in place of a colour
// (chunk.frag's QUAD_IDS), and the numbers left in the image are read back. What no pixel shows
// may be left out of the picture without changing a pixel of it. The image is drawn in bands,
// one a frame, so no frame pays for a whole second pass. GLUT thread only; the GL names live as
// long as the context.
class VisibleQuads {
  public:
    static constexpr int BANDS = 4;
    // Numbers past these are not told apart: such meshes are drawn whole.
    static constexpr std::uint32_t MESHES = (1u << 14) - 1;
    static constexpr std::uint32_t QUADS = 1u << 18;

    VisibleQuads() = default;
    VisibleQuads(const VisibleQuads&) = delete;
    VisibleQuads& operator=(const VisibleQuads&) = delete;

    // Binds the framebuffer, sized width x height like the window's, and clears band (0 ...
    // BANDS - 1, bottom first) to "no quad"; only that band is drawn until finishBand. False
    // when the framebuffer cannot be made; then nothing is bound.
    bool beginBand(int band, int width, int height);
    // The rows of the band begun, [first, end).
    std::pair<int, int> bandRows() const { return {rows0, rows1}; }
    // Reads the band back and gives each mesh and quad number that some pixel of it shows
    // (several times, maybe); then binds the framebuffer drawn to before.
    void finishBand(const std::function<void(std::uint32_t mesh, std::uint32_t quad)>& shown);

  private:
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    bool complete = false;
    GLint drawnBefore = 0;
    GLint readBefore = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    int rows0 = 0;
    int rows1 = 0;
    std::vector<std::uint8_t> pixels;

    void resize(int w, int h);
};

// Marks quad of mesh as shown in shownOf (per mesh, per quad), growing a mesh's list as needed;
// numbers of meshes past shownOf are let go.
void markShownQuad(std::vector<std::vector<std::uint8_t>>& shownOf, std::uint32_t mesh,
                   std::uint32_t quad);
// Reads count indices from firstByte on of indexBuffer and appends to kept the six of each quad
// shown marks (by the quad's first vertex: the mesher writes four vertices a quad).
void appendShownQuads(GLuint indexBuffer, GLintptr firstByte, GLsizei count,
                      const std::vector<std::uint8_t>& shown, std::vector<GLuint>& kept);
