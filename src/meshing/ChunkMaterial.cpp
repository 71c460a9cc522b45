#include "meshing/ChunkMaterial.h"

#include <GL/glew.h>

namespace {

int shaderBuilds = 0;

Material buildChunkMaterial() {
    // Never deleted: meshes keep pointers to both until the context ends.
    auto* shader = new Shader(CHUNK_VERTEX_SHADER, CHUNK_FRAGMENT_SHADER);
    ++shaderBuilds;
    auto* atlas = new Texture(CHUNK_ATLAS, GL_TEXTURE_2D, GL_TEXTURE0, GL_UNSIGNED_BYTE);
    return Material(atlas, shader, glm::vec3(1.0f, 1.0f, 1.0f));
}

} // namespace

const Material& chunkMaterial() {
    static const Material material = buildChunkMaterial();
    return material;
}

int chunkShaderBuildCount() {
    return shaderBuilds;
}
