#include "meshing/ChunkUpload.h"

#include <array>
#include <cstdint>
#include <vector>

#include <GL/glew.h>
#include <glm/vec3.hpp>

#include "meshing/ChunkMaterial.h"
#include "meshing/DrawOrder.h"
#include "render/ChunkMesh.h"
#include "render/Scene.h"
#include "world/Chunk.h"
#include "world/ChunkMeshes.h"

namespace {

// Position, shade colour, texture coordinate, atlas cell.
const std::vector<int> CHUNK_LAYOUT{3, 3, 2, 2};

using AddToScene = void (Scene::*)(Mesh*);

// Drops the chunk's old mesh of one kind and, when there is geometry, uploads and registers
// the new one. An empty buffer pair leaves no mesh, so the last broken plant disappears.
// Plant crosses are seen from both sides and are all cut-outs; the faces of blocks are laid out
// solid tiles first, each wound to face outwards.
void replaceMesh(Mesh*& mesh, Scene* previous, Scene* scene, std::vector<float>& vertices,
                 const std::vector<std::uint32_t>& indices, AddToScene add, bool faces) {
    if (mesh != nullptr) {
        (previous != nullptr ? previous : scene)->removeMesh(mesh);
        delete mesh;
        mesh = nullptr;
    }
    if (vertices.empty() || indices.empty()) {
        return;
    }
    // The chunk keeps the mesher's own buffers; the GPU gets them in drawing order.
    std::vector<std::uint32_t> drawn = indices;
    std::array<std::size_t, 7> faceStarts{};
    const std::size_t solid = faces ? arrangeQuads(vertices, drawn, isCutoutTile, &faceStarts) : 0;
    const ChunkBounds bounds = boundsOf(vertices);
    mesh = new ChunkMesh(
        vertices.data(), static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), drawn.data(),
        static_cast<GLsizeiptr>(drawn.size() * sizeof(std::uint32_t)), CHUNK_LAYOUT,
        chunkMaterial(), solidChunkMaterial(), static_cast<GLsizei>(solid), bounds.min, bounds.max);
    auto* chunkMesh = static_cast<ChunkMesh*>(mesh);
    for (int g = 0; g < 7; ++g) {
        chunkMesh->faceStart[g] = static_cast<GLsizei>(faceStarts[g]);
    }
    (scene->*add)(mesh);
}

} // namespace

void Chunk::display(Scene* scene) {
    chunkMaterial();
    Scene* previous = cachedScene;
    cachedScene = scene;
    greedyMerge(scene->registry);
    replaceMesh(selfMesh, previous, scene, vertices, indices, &Scene::addMesh, true);
    replaceMesh(selfTransparentMesh, previous, scene, Cvertices, Cindices, &Scene::addFGMesh,
                false);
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

void installChunkUpload() {
    setChunkShowHandler([](Chunk& chunk, Scene* scene) { chunk.display(scene); });
    setChunkReleaseHandler(releaseUploadedMeshes);
}
