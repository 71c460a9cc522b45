#include "meshing/ChunkUpload.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <GL/glew.h>
#include <glm/vec3.hpp>

#include "meshing/ArrangedMesh.h"
#include "meshing/BlockCover.h"
#include "meshing/ChunkMaterial.h"
#include "meshing/DrawOrder.h"
#include "meshing/SectionLinks.h"
#include "render/ChunkMesh.h"
#include "render/PlantMesh.h"
#include "render/Scene.h"
#include "world/Chunk.h"
#include "world/ChunkMeshes.h"

namespace {

using AddToScene = void (Scene::*)(Mesh*);

// Drops the chunk's old mesh of one kind and, when there is geometry, uploads and registers
// the new one. An empty buffer pair leaves no mesh, so the last broken plant disappears.
// Plant crosses are seen from both sides and are all cut-outs, drawn by section; the faces of
// blocks are laid out solid tiles first, each wound to face outwards.
void replaceMesh(Mesh*& mesh, Scene* previous, Scene* scene, ArrangedBuffers& arranged,
                 const glm::vec3& origin, AddToScene add) {
    if (mesh != nullptr) {
        (previous != nullptr ? previous : scene)->removeMesh(mesh);
        delete mesh;
        mesh = nullptr;
    }
    if (arranged.packed.empty() || arranged.drawn.empty()) {
        return;
    }
    const QuadLayout& layout = arranged.layout;
    std::vector<std::uint32_t>& drawn = arranged.drawn;
    const auto vertexBytes = static_cast<GLsizeiptr>(arranged.packed.size());
    const auto indexBytes = static_cast<GLsizeiptr>(drawn.size() * sizeof(std::uint32_t));
    if (add == &Scene::addFGMesh) {
        auto* plants = new PlantMesh(arranged.packed.data(), vertexBytes, drawn.data(), indexBytes,
                                     origin, chunkMaterial(), solidChunkMaterial(),
                                     arranged.bounds.min, arranged.bounds.max);
        const auto spanOf = [](const SectionSpan& span) {
            return ChunkMesh::Span{static_cast<GLsizei>(span.first), static_cast<GLsizei>(span.end),
                                   span.min, span.max, span.sections};
        };
        for (const SectionSpan& span : arranged.sections) {
            plants->sections.push_back(spanOf(span));
        }
        for (const SectionSpan& span : arranged.bricks) {
            plants->bricks.push_back(spanOf(span));
        }
        for (const auto& [first, end] : arranged.brickRanges) {
            plants->brickRanges.push_back({static_cast<int>(first), static_cast<int>(end)});
        }
        plants->brickCells = arranged.brickCells;
        mesh = plants;
        (scene->*add)(mesh);
        return;
    }
    auto* chunkMesh =
        new ChunkMesh(arranged.packed.data(), vertexBytes, drawn.data(), indexBytes, origin,
                      chunkMaterial(), solidChunkMaterial(), static_cast<GLsizei>(layout.solid),
                      arranged.bounds.min, arranged.bounds.max);
    for (int g = 0; g < 7; ++g) {
        chunkMesh->faceStart[g] = static_cast<GLsizei>(layout.faceStarts[g]);
    }
    for (int face = 0; face < 6; ++face) {
        for (const SectionSpan& span : layout.spans[face]) {
            chunkMesh->spans[face].push_back({static_cast<GLsizei>(span.first),
                                              static_cast<GLsizei>(span.end), span.min, span.max,
                                              span.sections});
        }
    }
    for (int side = 0; side < 4; ++side) {
        for (const SideQuad& quad : layout.sideQuads[side]) {
            chunkMesh->sideFaces[side].push_back({static_cast<GLsizei>(quad.first), quad.along0,
                                                  quad.along1, quad.up0, quad.up1, quad.sections});
        }
    }
    mesh = chunkMesh;
    (scene->*add)(mesh);
}

// The catalogue is filled once at start-up, so which of its blocks cover a face is worked out
// once rather than for every border covered (five times for each chunk shown). Keyed by the
// catalogue, as tests build several.
const BlockCover& coverOf(const BlockDataRegistry& registry) {
    static const BlockDataRegistry* builtFor = nullptr;
    static std::size_t builtSize = 0;
    static std::optional<BlockCover> cover;
    if (!cover || builtFor != &registry || builtSize != registry.registry.size()) {
        cover.emplace(registry, isCutoutTile);
        builtFor = &registry;
        builtSize = registry.registry.size();
    }
    return *cover;
}

} // namespace

void Chunk::display(Scene* scene) {
    chunkMaterial();
    Scene* previous = cachedScene;
    cachedScene = scene;
    // What the worker arranged belongs to the buffers it meshed; a chunk re-meshed since (its
    // blocks changed) is arranged here. Without that layout the chunk is meshed again: its CPU
    // buffers are freed once laid out.
    std::shared_ptr<ArrangedMesh> ready = std::move(arranged);
    if (ready == nullptr) {
        merged = false;
    }
    const bool meshedBefore = merged;
    greedyMerge(scene->registry);
    if (!meshedBefore) {
        ready = std::make_shared<ArrangedMesh>(arrangeChunkMesh(*this, isCutoutTile));
    }
    releaseMeshBuffers();
    const glm::vec3 origin = columnOrigin(*this);
    replaceMesh(selfMesh, previous, scene, ready->opaque, origin, &Scene::addMesh);
    replaceMesh(selfTransparentMesh, previous, scene, ready->crosses, origin, &Scene::addFGMesh);
    for (Mesh* mesh : {selfMesh, selfTransparentMesh}) {
        if (auto* chunkMesh = dynamic_cast<ChunkMesh*>(mesh)) {
            chunkMesh->hasColumn = true;
            chunkMesh->column = chunkPosition;
            chunkMesh->sectionLinks = sectionLinks;
        }
    }
}

void releaseUploadedMeshes(Chunk& chunk) {
    for (Mesh** mesh : {&chunk.selfMesh, &chunk.selfTransparentMesh}) {
        if (*mesh != nullptr) {
            if (chunk.cachedScene != nullptr) {
                chunk.cachedScene->removeMesh(*mesh);
            }
            delete *mesh;
            *mesh = nullptr;
        }
    }
}

void coverUploadedBorders(Chunk& chunk, const ChunkSides& sides, int onlySide) {
    auto* mesh = dynamic_cast<ChunkMesh*>(chunk.selfMesh);
    if (mesh == nullptr) {
        return;
    }
    if (chunk.cachedScene == nullptr) {
        for (int side = 0; side < 4; ++side) {
            if (onlySide == ALL_SIDES || side == onlySide) {
                mesh->uncoverSide(side);
            }
        }
        return;
    }
    const BlockCover& cover = coverOf(chunk.cachedScene->registry);
    for (int side = 0; side < 4; ++side) {
        if (onlySide != ALL_SIDES && side != onlySide) {
            continue;
        }
        if (sides[side] == nullptr) {
            mesh->uncoverSide(side);
            continue;
        }
        const Chunk& beside = *sides[side];
        mesh->coverSide(side, [&](const ChunkMesh::SideFace& face) {
            return cover.hides(beside, side, face.along0, face.along1, face.up0, face.up1);
        });
    }
}

void installChunkUpload() {
    // Reads the atlas now, on the main thread: the worker's meshing and arranging then only
    // look it up.
    isCutoutTile(glm::vec2(0.0f));
    setCutoutTileTest(isCutoutTile);
    setChunkArrangeHandler([](Chunk& chunk) {
        chunk.arranged = std::make_shared<ArrangedMesh>(arrangeChunkMesh(chunk, isCutoutTile));
        chunk.releaseMeshBuffers();
    });
    setChunkShowHandler([](Chunk& chunk, Scene* scene) { chunk.display(scene); });
    setChunkReleaseHandler(releaseUploadedMeshes);
    setChunkCoverHandler(coverUploadedBorders);
}
