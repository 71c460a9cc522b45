#include "world/Chunk.h"

#include <cstdint>
#include <vector>

#include <GL/glew.h>
#include <glm/vec3.hpp>

#include "meshing/ChunkMaterial.h"
#include "render/Mesh.h"
#include "render/Scene.h"

namespace {

// Position, shade colour, texture coordinate, atlas cell.
const std::vector<int> CHUNK_LAYOUT{3, 3, 2, 2};

using AddToScene = void (Scene::*)(Mesh*);

// Drops the chunk's old mesh of one kind and, when there is geometry, uploads and registers
// the new one. An empty buffer pair leaves no mesh, so the last broken plant disappears.
void replaceMesh(Mesh*& mesh, Scene* previous, Scene* scene, std::vector<float>& vertices,
                 std::vector<std::uint32_t>& indices, AddToScene add) {
    if (mesh != nullptr) {
        (previous != nullptr ? previous : scene)->removeMesh(mesh);
        delete mesh;
        mesh = nullptr;
    }
    if (vertices.empty() || indices.empty()) {
        return;
    }
    mesh = new Mesh(glm::vec3(0.0f), vertices.data(),
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), indices.data(),
                    static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), CHUNK_LAYOUT,
                    chunkMaterial());
    (scene->*add)(mesh);
}

} // namespace

void Chunk::display(Scene* scene) {
    chunkMaterial();
    Scene* previous = cachedScene;
    cachedScene = scene;
    greedyMerge(scene);
    replaceMesh(selfMesh, previous, scene, vertices, indices, &Scene::addMesh);
    replaceMesh(selfTransparentMesh, previous, scene, Cvertices, Cindices, &Scene::addFGMesh);
}
