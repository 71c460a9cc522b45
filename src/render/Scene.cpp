#include "render/Scene.h"

#include "blocks/BlockTable.h"
#include "render/Mesh.h"

namespace {

// Drops null entries by moving the last one into their slot, so order changes only on removal.
void drawAll(std::vector<Mesh*>& list) {
    std::size_t i = 0;
    while (i < list.size()) {
        if (list[i] != nullptr) {
            list[i]->Draw();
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

} // namespace

Scene::Scene() {
    registerBlockTable(registry);
}

void Scene::addMesh(Mesh* m) {
    meshes.push_back(m);
}

void Scene::addFGMesh(Mesh* m) {
    fgMeshes.push_back(m);
}

void Scene::removeMesh(Mesh* m) {
    if (!removeOne(meshes, m)) {
        removeOne(fgMeshes, m);
    }
}

void Scene::display() {
    if (!healthy) {
        return;
    }
    drawAll(meshes);
    drawAll(fgMeshes);
}
