#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/Mesh.h"
#include "world/SectionLinkBits.h"

// A chunk's mesh, drawn in two parts: the first solidCount indices sample tiles without empty
// texels and are drawn with solidMaterial (a program without discard, so hidden fragments are
// rejected before shading); the rest are cut-outs, drawn with the mesh's own material. The box
// lets the scene skip chunks out of view and draw the others nearest first. GLUT thread only.
class ChunkMesh : public Mesh {
  public:
    Material solidMaterial;
    GLsizei solidCount = 0;
    // Where the solid faces of each direction (0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y) start, then
    // those of no known direction, which run to solidCount. All zero: every solid face in the
    // last group, always drawn.
    std::array<GLsizei, 7> faceStart{};
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    // A solid face on the column's own side plane of its direction (0 +z, 1 -z, 2 +x, 3 -x):
    // where its indices start and the cells it covers there, [along0, along1) along the side
    // and [up0, up1) up. Each side's faces end its direction's group, in drawing order.
    struct SideFace {
        GLsizei first = 0;
        int along0 = 0;
        int along1 = 0;
        int up0 = 0;
        int up1 = 0;
        std::uint8_t sections = 0xFF; // bit s: a block of section s shows it
        bool hidden = false;          // by the neighbour's blocks, while the side is covered
    };
    std::array<std::vector<SideFace>, 4> sideFaces;

    // The faces of each direction before its side faces, by section of 16 blocks up: where their
    // indices run and the box around them. Together they run from the direction's start to its
    // side faces; a direction without any is drawn whole.
    struct Span {
        GLsizei first = 0;
        GLsizei end = 0;
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        std::uint8_t sections = 0xFF; // bit s: a block of section s shows some of them
    };
    std::array<std::vector<Span>, 6> spans;
    // The chunk column the mesh draws, for the walk through its sections (render/SectionWalk.h),
    // and which faces of each section see each other; a mesh without a column is always drawn.
    bool hasColumn = false;
    glm::ivec2 column{0};
    SectionLinks sectionLinks = allLinked();
    // The box a side face lies in, in world units.
    void sideFaceBox(int side, const SideFace& face, glm::vec3& min, glm::vec3& max) const;
    // Counts every change to what some chunk mesh draws (one made or deleted, a side covered or
    // uncovered), so the scene can tell that a picture is the same as the last one.
    static std::uint64_t drawnChanges();
    // Whether the camera's view holds any of a box.
    using BoxTest = std::function<bool(const glm::vec3& min, const glm::vec3& max)>;

    // vertices: packed, eight bytes each (meshing/PackedVertex.h), from origin, which becomes
    // the mesh's position.
    ChunkMesh(const std::uint8_t* vertices, GLsizeiptr vertSize, GLuint* indices,
              GLsizeiptr indSize, const glm::vec3& origin, const Material& cutoutMaterial,
              const Material& solid, GLsizei solidIndices, const glm::vec3& low,
              const glm::vec3& high);

    // Skips the directions whose faces all turn their backs to eye (culling would drop every one
    // of them): a face's plane stays where it is under the curvature's bend, except for the top
    // and bottom faces, which are only skipped when k is 0. With all set nothing is skipped.
    // Given inView, the spans it does not see, or whose faces all turn their backs, are skipped
    // too, and so are the faces that no block of the sections in reached (bit s: section s)
    // shows.
    void drawSolid(const glm::vec3& eye, float k, bool all, const BoxTest* inView = nullptr,
                   std::uint8_t reached = 0xFF);
    ~ChunkMesh() override;
    void drawCutouts();
    // The last drawSolid's faces, or all cut-outs, once more with another program.
    void redrawSolid(Material& with);
    void redrawCutouts(Material& with);
    // Keeps, of the faces the last drawSolid drew, those whose quad shown marks (by its first
    // vertex over four; past its end: not shown), for drawShown to draw in picture. Returns how
    // many quads it leaves out.
    std::size_t keepShown(std::uint64_t picture, const std::vector<std::uint8_t>& shown);
    // Draws the solid faces kept for picture in one call; false, drawing nothing, when none were
    // kept for it.
    bool drawShown(std::uint64_t picture);
    // Leaves the faces of one side that hidden says a neighbour's blocks hide out of the solid
    // draw while k is 0 (lines still show them); uncoverSide draws them all again. A new mesh
    // has every side uncovered.
    void coverSide(int side, const std::function<bool(const SideFace&)>& hidden);
    void uncoverSide(int side);
    // How many of a side's face indices the solid draw includes.
    GLsizei sideIndicesDrawn(int side) const;
    // Both parts, for callers that draw meshes one by one.
    void Draw() override;

  protected:
    // Makes the given indices the mesh's kept buffer (keepShown's, or the plant crosses' kept
    // quads), which drawKeptIndices draws from.
    void storeKeptIndices(const std::vector<GLuint>& indices);
    // Draws count indices from first of the kept buffer, with the program in use.
    void drawKeptIndices(GLsizei first, GLsizei count);
    // Makes with's program current with this mesh's model matrix.
    void useMaterial(Material& with);

  private:
    struct IndexRange {
        GLsizei first;
        GLsizei end;
    };
    // Per covered side, the runs of its faces still drawn.
    std::array<std::vector<IndexRange>, 4> sideRuns;
    std::array<bool, 4> sideCovered{};
    std::vector<IndexRange> ranges;      // kept between frames for its capacity
    std::vector<IndexRange> solidRanges; // what the last drawSolid drew
    GLuint keptIndices = 0;              // what storeKeptIndices stored
    GLsizei shownCount = 0;
    std::uint64_t shownPicture = 0;

    GLsizei groupEnd(int group) const;
    GLsizei sideStart(int side) const;
    void addRange(GLsizei first, GLsizei end);
    void drawRanges(Material& with, const std::vector<IndexRange>& list);
};
