#pragma once

#include <vector>

#include "blocks/BlockDataRegistry.h"

class Mesh;

// Everything the world draws, plus the one block catalogue. The lists hold pointers only: the
// scene never creates or deletes a mesh. Mesh lists: GLUT thread only. The registry is filled by
// the constructor and only read afterwards, from any thread.
class Scene {
  public:
    std::vector<Mesh*> meshes;
    std::vector<Mesh*> fgMeshes; // drawn after all of meshes: the chunks' plant crosses
    bool healthy = true;
    BlockDataRegistry registry;

    // Makes no GL call, so it may run before the context exists.
    Scene();

    void addMesh(Mesh* m);
    void addFGMesh(Mesh* m);
    // Removes one entry, from meshes first, then fgMeshes; the last entry takes its place.
    void removeMesh(Mesh* m);
    // Draws meshes, then fgMeshes; null entries are dropped.
    void display();
};
