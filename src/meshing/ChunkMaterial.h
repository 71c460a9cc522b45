#pragma once

#include <glm/vec2.hpp>

#include "render/Material.h"

// The programs and atlas every chunk mesh draws with. Main (GLUT) thread only, with the GL
// context current.

constexpr const char* CHUNK_VERTEX_SHADER = "./src/imports/shaders/chunk.vert";
constexpr const char* CHUNK_FRAGMENT_SHADER = "./src/imports/shaders/chunk.frag";
constexpr const char* CHUNK_ATLAS = "./src/imports/textures/atlas.png";

// Built on the first call and kept for the rest of the run, so it outlives every chunk mesh
// and a block edit never recompiles a shader or reloads the atlas. Its program drops the empty
// texels of cut-outs.
const Material& chunkMaterial();
// The same atlas with the program built for tiles without empty texels: it never discards.
const Material& solidChunkMaterial();
// The same programs writing, in place of a colour, the number of the nearest solid quad
// (render/VisibleQuads.h): the cut-outs' program writes none, but keeps and drops the texels the
// chunk program does.
const Material& quadIdMaterial(bool cutouts);
// The program that writes the numbers of plant crosses' quads where their kept texels are.
const Material& plantQuadIdMaterial();
// Whether the atlas cell a face samples (clamped into the grid as the shader does) has a texel
// the chunk program would drop. False for every tile when the atlas cannot be read.
bool isCutoutTile(const glm::vec2& tile);

// How many times the chunk program has been built in this process: 1 once any chunk is shown.
int chunkShaderBuildCount();
