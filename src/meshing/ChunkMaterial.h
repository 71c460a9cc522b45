#pragma once

#include "render/Material.h"

// The one program and atlas every chunk mesh draws with. Main (GLUT) thread only, with the GL
// context current.

constexpr const char* CHUNK_VERTEX_SHADER = "./src/imports/shaders/chunk.vert";
constexpr const char* CHUNK_FRAGMENT_SHADER = "./src/imports/shaders/chunk.frag";
constexpr const char* CHUNK_ATLAS = "./src/imports/textures/atlas.png";

// Built on the first call and kept for the rest of the run, so it outlives every chunk mesh
// and a block edit never recompiles a shader or reloads the atlas.
const Material& chunkMaterial();

// How many times the chunk program has been built in this process: 1 once any chunk is shown.
int chunkShaderBuildCount();
