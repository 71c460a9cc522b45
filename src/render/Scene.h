#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "blocks/BlockDataRegistry.h"
#include "render/ChunkMesh.h"
#include "render/OcclusionBoxes.h"
#include "render/SectionWalk.h"
#include "render/VisibleQuads.h"

class Mesh;
class PlantMesh;

// Everything the world draws, plus the one block catalogue. The lists hold pointers only: the
// scene never creates or deletes a mesh. Mesh lists: GLUT thread only. The registry is filled by
// the constructor and only read afterwards, from any thread.
class Scene {
  public:
    std::vector<Mesh*> meshes;
    std::vector<Mesh*> fgMeshes; // drawn after all of meshes: the chunks' plant crosses
    bool healthy = true;
    // Leaves out the sections of chunk columns that no line of sight reaches (caves and closed
    // rooms behind the ground); off only to compare pictures.
    bool hideUnseenSections = true;
    BlockDataRegistry registry;
    // The chunk programs that write quad numbers (render/VisibleQuads.h), for solid faces and
    // cut-outs; without them a picture at rest is drawn whole.
    Material solidQuadIds;
    Material cutoutQuadIds;
    Material plantQuadIds; // numbers plant crosses' quads

    // Makes no GL call, so it may run before the context exists.
    Scene();

    void addMesh(Mesh* m);
    void addFGMesh(Mesh* m);
    // Removes one entry, from meshes first, then fgMeshes; the last entry takes its place.
    void removeMesh(Mesh* m);
    // Draws meshes, then fgMeshes; null entries are dropped. The same as displayOpaque followed
    // by displayRest.
    void display();
    // The chunk meshes of the ordinary list that the camera can see, nearest first: solid
    // tiles without blending and with back faces culled, then their cut-outs. Every other
    // pixel keeps the depth it had, so whatever is drawn at the far plane afterwards (the sky)
    // shows only where no block is.
    void displayOpaque();
    // The other ordinary meshes in list order, then the foreground: chunk meshes in view
    // nearest first, the others in list order. Plant crosses go by section: those out of view
    // or not reached are left out, and while the world is flat and filled, those not near the
    // eye are drawn only where an occlusion query finds their box showing past what is drawn;
    // those near it go cell by cell, the nearest first.
    void displayRest();

    // How many sections the last frame's walk reached; -1 when it drew without one.
    int sectionsReached() const;
    // How many solid quads the last frame left out because no pixel of the same picture
    // before showed them.
    long quadsHiddenByDepth() const;
    // The same for plant quads.
    long plantQuadsHiddenByDepth() const;

  private:
    std::vector<ChunkMesh*> opaqueInView;
    std::vector<ChunkMesh*> foregroundInView;
    std::vector<SectionWalk::Column> walkColumns;
    SectionWalk sectionWalk;
    bool walked = false;

    // A run of plant crosses drawn only if its box shows past what was drawn before it.
    struct AskedRun {
        PlantMesh* mesh;
        const ChunkMesh::Span* run;
    };
    std::vector<AskedRun> plantsAsked;
    std::vector<const ChunkMesh::Span*> plantRuns;
    std::vector<int> nearBricks;
    // The crosses of a picture at rest: the frame's draws as they were made, numbered into
    // plantQuads a band a frame; then, per draw, the quads some pixel showed, in a buffer of its
    // mesh's own.
    struct PlantCall {
        PlantMesh* mesh;
        std::vector<GLsizei> counts;
        std::vector<const void*> offsets;
    };
    std::vector<PlantCall> plantCalls;
    std::vector<PlantMesh*> plantNumbered;
    std::vector<std::vector<std::uint8_t>> plantShown;
    struct KeptPlants {
        PlantMesh* mesh;
        GLsizei first;
        GLsizei count;
    };
    std::vector<KeptPlants> keptPlants;
    std::vector<ChunkMesh*> inBandOpaque;
    VisibleQuads plantQuads;
    static constexpr int NO_PLANT_BANDS = VisibleQuads::BANDS + 1; // this picture is drawn whole
    int plantBandsRead = 0;
    std::uint64_t plantBandsFor = 0; // the picture the bands are of
    std::uint64_t keptPlantsFor = 0; // the picture keptPlants holds for; 0 none
    long plantQuadsLeftOut = 0;
    int plantIdsChecked = 0;
    bool pictureSame = false; // the opaque pass found the picture the same as the last
    OcclusionBoxes occlusion;
    // What decides whether a picture is the same as the last: the camera, the window and the
    // meshes.
    glm::mat4 lastMatrix{0.0f};
    std::uint64_t lastChanges = 0;
    std::uint64_t listChanges = 0;
    int lastViewport[4] = {0, 0, 0, 0};
    // Counts the pictures: a mesh's kept faces (ChunkMesh::keepShown) hold for one of them.
    std::uint64_t picture = 0;
    // How many bands of the picture's quad numbers are read (VisibleQuads); all of them once
    // the meshes keep only what it shows.
    int bandsRead = 0;
    long quadsLeftOut = 0;
    VisibleQuads visibleQuads;
    std::vector<ChunkMesh*> numbered;                 // the meshes drawn, by number
    std::vector<std::pair<int, int>> numberedRows;    // the window rows each one's box covers
    std::vector<std::vector<std::uint8_t>> quadShown; // per number, per quad: a pixel shows it

    int quadIdsChecked = 0; // 1 usable, -1 not, 0 not yet known

    void findShownQuads(const int viewport[4], const glm::mat4& camMatrix);
    bool quadIdsUsable();

    std::uint8_t reachedOf(const ChunkMesh& mesh) const;
    void drawPlants();
    void findShownPlants(const glm::mat4& camMatrix);
    bool plantIdsUsable();
};
