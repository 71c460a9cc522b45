#include "render/Scene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <GL/glew.h>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>
#include <glm/mat4x4.hpp>

#include "blocks/BlockTable.h"
#include "characters/CameraController.h"
#include "render/ActiveCamera.h"
#include "render/ChunkMesh.h"
#include "render/PlantMesh.h"

namespace {

// Drops null entries by moving the last one into their slot, so order changes only on removal.
void dropNulls(std::vector<Mesh*>& list) {
    std::size_t i = 0;
    while (i < list.size()) {
        if (list[i] != nullptr) {
            ++i;
        } else {
            list[i] = list.back();
            list.pop_back();
        }
    }
}

bool removeOne(std::vector<Mesh*>& list, Mesh* m) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == m) {
            list[i] = list.back();
            list.pop_back();
            return true;
        }
    }
    return false;
}

// The six planes of a projection-view matrix, each facing into the view volume.
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        for (int axis = 0; axis < 3; ++axis) {
            planes[2 * axis] = row(3) + row(axis);
            planes[2 * axis + 1] = row(3) - row(axis);
        }
    }

    bool sees(const glm::vec3& lo, const glm::vec3& hi) const { return sees(lo, hi, false); }

    // The same without the near plane: what lies between the eye and it is on the lines of
    // sight too.
    bool seesFromEye(const glm::vec3& lo, const glm::vec3& hi) const { return sees(lo, hi, true); }

  private:
    static constexpr int NEAR_PLANE = 4;

    bool sees(const glm::vec3& lo, const glm::vec3& hi, bool fromEye) const {
        for (int i = 0; i < 6; ++i) {
            if (fromEye && i == NEAR_PLANE) {
                continue;
            }
            const glm::vec4& p = planes[i];
            const glm::vec3 far(p.x > 0 ? hi.x : lo.x, p.y > 0 ? hi.y : lo.y,
                                p.z > 0 ? hi.z : lo.z);
            if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) {
                return false;
            }
        }
        return true;
    }
};

// What the scene needs of the camera for one frame.
struct View {
    Frustum frustum;
    glm::vec3 eye;
    float k;
    // Lines hide nothing; where two coincide, the one drawn first shows, so a wireframe keeps
    // the list's order.
    bool sorted;

    // The chunk shader lowers every vertex by k times its squared horizontal distance from
    // the eye; the box is widened in y by the least and the most of that over its extent.
    bool sees(const ChunkMesh& mesh) const { return sees(mesh.boundsMin, mesh.boundsMax); }

    bool sees(glm::vec3 lo, glm::vec3 hi) const {
        if (k != 0.0f) {
            const glm::vec2 eyeXZ(eye.x, eye.z);
            const glm::vec2 nearest =
                glm::clamp(eyeXZ, glm::vec2(lo.x, lo.z), glm::vec2(hi.x, hi.z));
            const glm::vec2 farthest(std::abs(lo.x - eye.x) > std::abs(hi.x - eye.x) ? lo.x : hi.x,
                                     std::abs(lo.z - eye.z) > std::abs(hi.z - eye.z) ? lo.z : hi.z);
            const float dropNear = k * glm::dot(nearest - eyeXZ, nearest - eyeXZ);
            const float dropFar = k * glm::dot(farthest - eyeXZ, farthest - eyeXZ);
            lo.y -= std::max(dropNear, dropFar);
            hi.y -= std::min(dropNear, dropFar);
        }
        return frustum.sees(lo, hi);
    }

    float distance2(const ChunkMesh& mesh) const {
        const glm::vec3 centre = 0.5f * (mesh.boundsMin + mesh.boundsMax);
        return glm::dot(centre - eye, centre - eye);
    }
};

// The chunk meshes of list that the camera sees, nearest first.
void chunksInView(const std::vector<Mesh*>& list, const View* view, std::vector<ChunkMesh*>& out) {
    out.clear();
    for (Mesh* m : list) {
        auto* chunk = dynamic_cast<ChunkMesh*>(m);
        if (chunk != nullptr && (view == nullptr || view->sees(*chunk))) {
            out.push_back(chunk);
        }
    }
    if (view != nullptr && view->sorted) {
        std::sort(out.begin(), out.end(), [view](const ChunkMesh* a, const ChunkMesh* b) {
            return view->distance2(*a) < view->distance2(*b);
        });
    }
}

// Only where the world is flat and drawn filled: under the bend a line of sight curves, and
// lines show what faces hide.
bool walkSections(SectionWalk& walk, std::vector<SectionWalk::Column>& columns,
                  const std::vector<Mesh*>& meshes, const View& view) {
    if (view.k != 0.0f || !view.sorted) {
        return false;
    }
    columns.clear();
    for (Mesh* m : meshes) {
        const auto* chunk = dynamic_cast<const ChunkMesh*>(m);
        if (chunk != nullptr && chunk->hasColumn) {
            columns.push_back({chunk->column, &chunk->sectionLinks});
        }
    }
    const Frustum& frustum = view.frustum;
    return walk.walk(columns, view.eye, [&frustum](const glm::vec3& lo, const glm::vec3& hi) {
        return frustum.seesFromEye(lo, hi);
    });
}

// A box this much larger than the crosses inside stays in front of them by several steps of
// the depth buffer, even far off.
constexpr float BOX_MARGIN = 0.25f;
// Sections this close to the eye are drawn without asking: their box may reach behind the
// near plane, where its faces are clipped away.
constexpr float NEAR_SECTION = 2.0f;

bool nearEye(const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& eye) {
    return glm::all(glm::greaterThanEqual(eye, lo - glm::vec3(NEAR_SECTION))) &&
           glm::all(glm::lessThanEqual(eye, hi + glm::vec3(NEAR_SECTION)));
}

// The rows of a window height rows high (from the bottom, first and last) that the mesh's box
// covers seen through camMatrix, a row more on each side; all of them when the box reaches
// behind the eye.
std::pair<int, int> rowsCovered(const ChunkMesh& mesh, const glm::mat4& camMatrix, int rows) {
    float low = 1.0f;
    float high = -1.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at((corner & 1) != 0 ? mesh.boundsMax.x : mesh.boundsMin.x,
                           (corner & 2) != 0 ? mesh.boundsMax.y : mesh.boundsMin.y,
                           (corner & 4) != 0 ? mesh.boundsMax.z : mesh.boundsMin.z);
        const glm::vec4 clip = camMatrix * glm::vec4(at, 1.0f);
        if (clip.w <= 1e-3f) {
            return {0, rows - 1};
        }
        low = std::min(low, clip.y / clip.w);
        high = std::max(high, clip.y / clip.w);
    }
    const auto row = [rows](float y) {
        return static_cast<int>(std::floor((y * 0.5f + 0.5f) * static_cast<float>(rows)));
    };
    return {std::max(0, row(low) - 1), std::min(rows - 1, row(high) + 1)};
}

bool programLinked(const Material& material) {
    if (material.shaderProgram == nullptr || material.shaderProgram->ID == 0) {
        return false;
    }
    GLint linked = GL_FALSE;
    glGetProgramiv(material.shaderProgram->ID, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void drawOthers(const std::vector<Mesh*>& list) {
    for (Mesh* m : list) {
        if (dynamic_cast<ChunkMesh*>(m) == nullptr) {
            m->Draw();
        }
    }
}

} // namespace

Scene::Scene() {
    registerBlockTable(registry);
}

void Scene::addMesh(Mesh* m) {
    meshes.push_back(m);
    ++listChanges;
}

void Scene::addFGMesh(Mesh* m) {
    fgMeshes.push_back(m);
}

void Scene::removeMesh(Mesh* m) {
    if (!removeOne(meshes, m)) {
        removeOne(fgMeshes, m);
    }
    ++listChanges;
}

void Scene::display() {
    displayOpaque();
    displayRest();
}

void Scene::displayOpaque() {
    pictureSame = false;
    opaqueInView.clear();
    foregroundInView.clear();
    if (!healthy) {
        return;
    }
    dropNulls(meshes);
    dropNulls(fgMeshes);
    CameraController* cam = getCam();
    std::optional<View> view;
    if (cam != nullptr) {
        view.emplace(View{Frustum(cam->cameraMatrix), cam->Position, cam->k, !cam->wireframe});
    }
    chunksInView(meshes, view ? &*view : nullptr, opaqueInView);
    chunksInView(fgMeshes, view ? &*view : nullptr, foregroundInView);
    walked = view && hideUnseenSections && walkSections(sectionWalk, walkColumns, meshes, *view);
    if (opaqueInView.empty()) {
        return;
    }
    // Chunk fragments are written with alpha 1, so blending would change nothing but the cost.
    glDisable(GL_BLEND);
    // Lines are never culled, but the state is kept plain for them.
    if (cam == nullptr || !cam->wireframe) {
        glEnable(GL_CULL_FACE);
    }
    const ChunkMesh::BoxTest inView = [&view](const glm::vec3& lo, const glm::vec3& hi) {
        return view->sees(lo, hi);
    };
    // The same picture as the last one (the camera, the window and the meshes unchanged) draws
    // only the solid quads that some pixel of it showed.
    int viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const std::uint64_t changes = ChunkMesh::drawnChanges() + listChanges;
    const bool same = walked && cam->cameraMatrix == lastMatrix && changes == lastChanges &&
                      std::equal(viewport, viewport + 4, lastViewport);
    if (!same) {
        ++picture;
        bandsRead = 0;
        quadsLeftOut = 0;
    }
    pictureSame = same;
    lastMatrix = cam != nullptr ? cam->cameraMatrix : glm::mat4(0.0f);
    lastChanges = changes;
    std::copy(viewport, viewport + 4, lastViewport);
    const bool shownKnown = same && bandsRead == VisibleQuads::BANDS;
    for (ChunkMesh* mesh : opaqueInView) {
        const std::uint8_t reached = reachedOf(*mesh);
        if (reached != 0 && !(shownKnown && mesh->drawShown(picture))) {
            mesh->drawSolid(view ? view->eye : glm::vec3(0.0f), view ? view->k : 0.0f,
                            cam == nullptr || cam->wireframe, view ? &inView : nullptr, reached);
        }
    }
    // A cut-out face shows what lies behind it, back faces included.
    glDisable(GL_CULL_FACE);
    for (ChunkMesh* mesh : opaqueInView) {
        if (reachedOf(*mesh) != 0) {
            mesh->drawCutouts();
        }
    }
    if (same && bandsRead < VisibleQuads::BANDS && quadIdsUsable()) {
        findShownQuads(viewport, cam->cameraMatrix);
    }
    glEnable(GL_BLEND);
}

// Once the camera rests, the frame's draws are made again into an image of quad numbers, a band
// of it each frame; after the last band each mesh keeps the solid quads some pixel showed. The
// picture drawn with only those is the same: every pixel's nearest fragment, first drawn among
// equals, is still drawn, and in the same order. Only a picture drawn whole (its bands all
// drawn from the same faces) is numbered.
void Scene::findShownQuads(const int viewport[4], const glm::mat4& camMatrix) {
    if (bandsRead == 0) {
        numbered.clear();
        numberedRows.clear();
        for (ChunkMesh* mesh : opaqueInView) {
            if (reachedOf(*mesh) != 0 && numbered.size() < VisibleQuads::MESHES) {
                numbered.push_back(mesh);
                numberedRows.push_back(rowsCovered(*mesh, camMatrix, viewport[3]));
            }
        }
        quadShown.resize(numbered.size());
        for (std::vector<std::uint8_t>& shown : quadShown) {
            shown.clear();
        }
    }
    if (!visibleQuads.beginBand(bandsRead, viewport[2], viewport[3])) {
        return;
    }
    glEnable(GL_CULL_FACE);
    Material& solid = solidQuadIds;
    Material& cutouts = cutoutQuadIds;
    const GLint meshLoc = glGetUniformLocation(solid.shaderProgram->ID, "meshNumber");
    // A mesh whose box lies above or below the band has no fragment in it.
    const auto [bandLow, bandHigh] = visibleQuads.bandRows();
    const auto inBand = [&, low = bandLow, high = bandHigh](std::size_t n) {
        return numberedRows[n].first < high && numberedRows[n].second >= low;
    };
    for (std::size_t n = 0; n < numbered.size(); ++n) {
        if (inBand(n)) {
            solid.shaderProgram->Activate();
            glUniform1ui(meshLoc, static_cast<GLuint>(n + 1));
            numbered[n]->redrawSolid(solid);
        }
    }
    glDisable(GL_CULL_FACE);
    for (std::size_t n = 0; n < numbered.size(); ++n) {
        if (inBand(n)) {
            numbered[n]->redrawCutouts(cutouts);
        }
    }
    visibleQuads.finishBand(
        [this](std::uint32_t mesh, std::uint32_t quad) { markShownQuad(quadShown, mesh, quad); });
    if (++bandsRead < VisibleQuads::BANDS) {
        return;
    }
    std::size_t meshesOut = opaqueInView.size();
    for (ChunkMesh* mesh : opaqueInView) {
        meshesOut -= reachedOf(*mesh) != 0 ? 1 : 0;
    }
    // Meshes past the numbers are drawn whole, as they were.
    if (numbered.size() + meshesOut < opaqueInView.size()) {
        return;
    }
    for (std::size_t n = 0; n < numbered.size(); ++n) {
        quadsLeftOut += static_cast<long>(numbered[n]->keepShown(picture, quadShown[n]));
    }
}

// A program that failed to build would number no quad, and every one would be left out.
bool Scene::quadIdsUsable() {
    if (quadIdsChecked == 0) {
        quadIdsChecked = programLinked(solidQuadIds) && programLinked(cutoutQuadIds) ? 1 : -1;
    }
    return quadIdsChecked > 0;
}

std::uint8_t Scene::reachedOf(const ChunkMesh& mesh) const {
    return walked && mesh.hasColumn ? sectionWalk.reached(mesh.column) : 0xFF;
}

int Scene::sectionsReached() const {
    return walked ? sectionWalk.reachedCount() : -1;
}

long Scene::quadsHiddenByDepth() const {
    return bandsRead == VisibleQuads::BANDS ? quadsLeftOut : 0;
}

void Scene::displayRest() {
    if (!healthy) {
        return;
    }
    drawOthers(meshes);
    if (!foregroundInView.empty()) {
        glDisable(GL_BLEND);
        drawPlants();
        glEnable(GL_BLEND);
    }
    drawOthers(fgMeshes);
}

void Scene::drawPlants() {
    CameraController* cam = getCam();
    std::optional<View> view;
    if (cam != nullptr) {
        view.emplace(View{Frustum(cam->cameraMatrix), cam->Position, cam->k, !cam->wireframe});
    }
    // Boxes are not bent, and lines show what faces hide.
    const bool asking =
        view && view->k == 0.0f && view->sorted && hideUnseenSections && occlusion.usable();
    // A picture at rest draws the crosses some pixel of it showed, in the order they came.
    const bool resting = asking && pictureSame && plantIdsUsable();
    if (resting && keptPlantsFor == picture) {
        for (const KeptPlants& kept : keptPlants) {
            kept.mesh->drawKept(kept.first, kept.count);
        }
        return;
    }
    if (!resting || plantBandsFor != picture) {
        plantBandsRead = 0;
        plantBandsFor = picture;
        plantQuadsLeftOut = 0;
    }
    const bool numbering = resting && plantBandsRead < VisibleQuads::BANDS;
    plantCalls.clear();
    const auto record = [&](PlantMesh* plants) {
        if (numbering && !plants->drawnCounts().empty()) {
            plantCalls.push_back({plants, plants->drawnCounts(), plants->drawnOffsets()});
        }
    };
    bool drawnWhole = false;
    plantsAsked.clear();
    std::vector<const ChunkMesh::Span*>& chosen = plantRuns;
    // A run near the eye is drawn at once; one further off is asked about.
    const auto take = [&](PlantMesh* plants, const ChunkMesh::Span& run) {
        if (asking && !nearEye(run.min, run.max, view->eye)) {
            plantsAsked.push_back({plants, &run});
        } else {
            chosen.push_back(&run);
        }
    };
    for (ChunkMesh* mesh : foregroundInView) {
        const std::uint8_t reached = reachedOf(*mesh);
        auto* plants = dynamic_cast<PlantMesh*>(mesh);
        if (reached == 0) {
            continue;
        }
        if (plants == nullptr || plants->sections.empty()) {
            mesh->Draw();
            drawnWhole = true;
            continue;
        }
        chosen.clear();
        nearBricks.clear();
        for (std::size_t i = 0; i < plants->sections.size(); ++i) {
            const ChunkMesh::Span& section = plants->sections[i];
            if ((section.sections & reached) == 0 ||
                (view && !view->sees(section.min, section.max))) {
                continue;
            }
            // Near the eye a section's crosses cover the screen many times over, the nearest
            // hiding the rest: there they are asked about brick by brick.
            if (!asking || !nearEye(section.min, section.max, view->eye) ||
                i >= plants->brickRanges.size()) {
                take(plants, section);
                continue;
            }
            const auto [first, end] = plants->brickRanges[i];
            for (int b = first; b < end; ++b) {
                const ChunkMesh::Span& brick = plants->bricks[static_cast<std::size_t>(b)];
                if (!view->sees(brick.min, brick.max)) {
                    continue;
                }
                if (nearEye(brick.min, brick.max, view->eye) &&
                    static_cast<std::size_t>(b) < plants->brickCells.size() &&
                    plants->brickCells[static_cast<std::size_t>(b)] != 0) {
                    nearBricks.push_back(b);
                } else {
                    take(plants, brick);
                }
            }
        }
        plants->drawCellsNearestFirst(nearBricks, view ? view->eye : glm::vec3(0.0f));
        record(plants);
        plants->drawRuns(chosen);
        record(plants);
    }
    if (!plantsAsked.empty()) {
        // Everything nearer has been drawn: the runs further off are sent only where their box
        // shows past it.
        occlusion.begin(cam->cameraMatrix);
        for (const AskedRun& asked : plantsAsked) {
            occlusion.add(asked.run->min - glm::vec3(BOX_MARGIN),
                          asked.run->max + glm::vec3(BOX_MARGIN));
        }
        occlusion.finish();
        std::size_t i = 0;
        while (i < plantsAsked.size()) {
            PlantMesh* plants = plantsAsked[i].mesh;
            chosen.clear();
            for (; i < plantsAsked.size() && plantsAsked[i].mesh == plants; ++i) {
                if (occlusion.shows(i)) {
                    chosen.push_back(plantsAsked[i].run);
                }
            }
            plants->drawRuns(chosen);
            record(plants);
        }
    }
    // A mesh drawn whole has no quad numbers: such a picture is always drawn in full.
    if (drawnWhole) {
        plantBandsRead = NO_PLANT_BANDS;
    } else if (numbering) {
        findShownPlants(cam->cameraMatrix);
    }
}

// Like findShownQuads for the crosses: the opaque faces drawn go into a band of the image first,
// numbered none, then the frame's cross draws in their order, each quad numbered where a texel
// of it is kept. After the last band the picture keeps, draw by draw, the quads some pixel
// showed; as they are drawn in the same order, every pixel gets the same nearest fragment.
void Scene::findShownPlants(const glm::mat4& camMatrix) {
    int viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const auto numberOf = [this](const PlantMesh* mesh) {
        return static_cast<std::size_t>(
            std::find(plantNumbered.begin(), plantNumbered.end(), mesh) - plantNumbered.begin());
    };
    if (plantBandsRead == 0) {
        plantNumbered.clear();
        for (const PlantCall& call : plantCalls) {
            if (numberOf(call.mesh) == plantNumbered.size()) {
                plantNumbered.push_back(call.mesh);
            }
        }
        plantShown.assign(plantNumbered.size(), {});
    }
    const bool allNumbered =
        std::all_of(plantCalls.begin(), plantCalls.end(),
                    [&](const PlantCall& c) { return numberOf(c.mesh) < plantNumbered.size(); });
    if (!allNumbered || plantNumbered.size() > VisibleQuads::MESHES ||
        !plantQuads.beginBand(plantBandsRead, viewport[2], viewport[3])) {
        plantBandsRead = NO_PLANT_BANDS;
        return;
    }
    // A mesh whose box lies above or below the band has no fragment in it.
    const auto [bandLow, bandHigh] = plantQuads.bandRows();
    const auto inBand = [&, low = bandLow, high = bandHigh](const ChunkMesh& mesh) {
        const auto [first, last] = rowsCovered(mesh, camMatrix, viewport[3]);
        return first < high && last >= low;
    };
    inBandOpaque.clear();
    for (ChunkMesh* mesh : opaqueInView) {
        if (reachedOf(*mesh) != 0 && inBand(*mesh)) {
            inBandOpaque.push_back(mesh);
        }
    }
    glEnable(GL_CULL_FACE);
    for (ChunkMesh* mesh : inBandOpaque) {
        mesh->redrawSolid(cutoutQuadIds);
    }
    glDisable(GL_CULL_FACE);
    for (ChunkMesh* mesh : inBandOpaque) {
        mesh->redrawCutouts(cutoutQuadIds);
    }
    const GLint meshLoc = glGetUniformLocation(plantQuadIds.shaderProgram->ID, "meshNumber");
    for (const PlantCall& call : plantCalls) {
        if (!inBand(*call.mesh)) {
            continue;
        }
        plantQuadIds.shaderProgram->Activate();
        glUniform1ui(meshLoc, static_cast<GLuint>(numberOf(call.mesh) + 1));
        call.mesh->drawWith(plantQuadIds, call.counts, call.offsets);
    }
    plantQuads.finishBand(
        [this](std::uint32_t mesh, std::uint32_t quad) { markShownQuad(plantShown, mesh, quad); });
    if (++plantBandsRead < VisibleQuads::BANDS) {
        return;
    }
    std::vector<std::vector<GLuint>> keptOf(plantNumbered.size());
    keptPlants.clear();
    long drawnQuads = 0;
    long keptQuads = 0;
    for (const PlantCall& call : plantCalls) {
        const std::size_t n = numberOf(call.mesh);
        std::vector<GLuint>& kept = keptOf[n];
        const std::size_t start = kept.size();
        call.mesh->collectShown(call.counts, call.offsets, plantShown[n], kept);
        for (const GLsizei count : call.counts) {
            drawnQuads += count / 6;
        }
        keptQuads += static_cast<long>(kept.size() - start) / 6;
        if (kept.size() > start) {
            keptPlants.push_back({call.mesh, static_cast<GLsizei>(start),
                                  static_cast<GLsizei>(kept.size() - start)});
        }
    }
    for (std::size_t n = 0; n < plantNumbered.size(); ++n) {
        plantNumbered[n]->keepIndices(keptOf[n]);
    }
    plantQuadsLeftOut = drawnQuads - keptQuads;
    keptPlantsFor = picture;
}

bool Scene::plantIdsUsable() {
    if (plantIdsChecked == 0) {
        plantIdsChecked = programLinked(plantQuadIds) && quadIdsUsable() ? 1 : -1;
    }
    return plantIdsChecked > 0;
}

long Scene::plantQuadsHiddenByDepth() const {
    return keptPlantsFor == picture ? plantQuadsLeftOut : 0;
}
