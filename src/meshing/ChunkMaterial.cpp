#include "meshing/ChunkMaterial.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <GL/glew.h>
#include <stb_image.h>

namespace {

constexpr int ATLAS_COLUMNS = 16;
constexpr int ATLAS_ROWS = 10;
constexpr unsigned char CUTOUT_ALPHA = 128; // the shader drops alpha below 0.5

int shaderBuilds = 0;

Texture* atlasTexture() {
    // Never deleted: meshes keep pointers to it until the context ends.
    static Texture* atlas = new Texture(CHUNK_ATLAS, GL_TEXTURE_2D, GL_TEXTURE0, GL_UNSIGNED_BYTE);
    return atlas;
}

Material buildChunkMaterial() {
    auto* shader = new Shader(CHUNK_VERTEX_SHADER, CHUNK_FRAGMENT_SHADER);
    ++shaderBuilds;
    return Material(atlasTexture(), shader, glm::vec3(1.0f, 1.0f, 1.0f));
}

Material buildSolidMaterial() {
    auto* shader = new Shader(CHUNK_VERTEX_SHADER, CHUNK_FRAGMENT_SHADER, "#define SOLID_TILES\n");
    return Material(atlasTexture(), shader, glm::vec3(1.0f, 1.0f, 1.0f));
}

using CutoutCells = std::array<bool, ATLAS_COLUMNS * ATLAS_ROWS>;

// Rows counted from the top of the image, as the block table's atlas rows are.
CutoutCells findCutoutCells() {
    CutoutCells cells{};
    stbi_set_flip_vertically_on_load(0);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(CHUNK_ATLAS, &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return cells;
    }
    const int cellW = w / ATLAS_COLUMNS;
    const int cellH = h / ATLAS_ROWS;
    for (int row = 0; cellW > 0 && row < ATLAS_ROWS; ++row) {
        for (int col = 0; cellH > 0 && col < ATLAS_COLUMNS; ++col) {
            bool cutout = false;
            for (int y = row * cellH; y < (row + 1) * cellH && !cutout; ++y) {
                for (int x = col * cellW; x < (col + 1) * cellW && !cutout; ++x) {
                    cutout = pixels[(static_cast<std::size_t>(y) * w + x) * 4 + 3] < CUTOUT_ALPHA;
                }
            }
            cells[row * ATLAS_COLUMNS + col] = cutout;
        }
    }
    stbi_image_free(pixels);
    return cells;
}

} // namespace

const Material& chunkMaterial() {
    static const Material material = buildChunkMaterial();
    return material;
}

const Material& solidChunkMaterial() {
    static const Material material = buildSolidMaterial();
    return material;
}

bool isCutoutTile(const glm::vec2& tile) {
    static const CutoutCells cells = findCutoutCells();
    const int col = std::clamp(static_cast<int>(std::floor(tile.x + 0.5f)), 0, ATLAS_COLUMNS - 1);
    const int row = std::clamp(static_cast<int>(std::floor(tile.y + 0.5f)), 0, ATLAS_ROWS - 1);
    return cells[row * ATLAS_COLUMNS + col];
}

int chunkShaderBuildCount() {
    return shaderBuilds;
}
