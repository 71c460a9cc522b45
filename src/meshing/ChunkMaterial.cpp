#include "meshing/ChunkMaterial.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <GL/glew.h>
#include <glm/vec4.hpp>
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

using CutoutCells = std::array<bool, ATLAS_COLUMNS * ATLAS_ROWS>;
// Per atlas cell, the part of a plant quad (texture coordinates u0, v0, u1, v1) outside which
// it has no texel the chunk program keeps.
using PlantBoxes = std::array<glm::vec4, ATLAS_COLUMNS * ATLAS_ROWS>;

const PlantBoxes& plantBoxes();

void givePlantBoxes(const Shader& shader) {
    glUseProgram(shader.ID);
    const GLint at = glGetUniformLocation(shader.ID, "plantBoxes");
    if (at >= 0) {
        glUniform4fv(at, static_cast<GLsizei>(plantBoxes().size()),
                     reinterpret_cast<const float*>(plantBoxes().data()));
    }
}

Material buildChunkMaterial() {
    auto* shader = new Shader(CHUNK_VERTEX_SHADER, CHUNK_FRAGMENT_SHADER);
    ++shaderBuilds;
    givePlantBoxes(*shader);
    return Material(atlasTexture(), shader, glm::vec3(1.0f, 1.0f, 1.0f));
}

Material buildSolidMaterial() {
    auto* shader = new Shader(CHUNK_VERTEX_SHADER, CHUNK_FRAGMENT_SHADER, "#define SOLID_TILES\n");
    givePlantBoxes(*shader);
    return Material(atlasTexture(), shader, glm::vec3(1.0f, 1.0f, 1.0f));
}

Material buildQuadIdMaterial(bool solid) {
    auto* shader =
        new Shader(CHUNK_VERTEX_SHADER, CHUNK_FRAGMENT_SHADER,
                   solid ? "#define SOLID_TILES\n#define QUAD_IDS\n" : "#define QUAD_IDS\n",
                   "#define QUAD_IDS\n");
    givePlantBoxes(*shader);
    return Material(atlasTexture(), shader, glm::vec3(1.0f, 1.0f, 1.0f));
}

Material buildPlantIdMaterial() {
    auto* shader = new Shader(CHUNK_VERTEX_SHADER, CHUNK_FRAGMENT_SHADER,
                              "#define QUAD_IDS\n#define PLANT_IDS\n", "#define QUAD_IDS\n");
    givePlantBoxes(*shader);
    return Material(atlasTexture(), shader, glm::vec3(1.0f, 1.0f, 1.0f));
}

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

// Half a texel wider than the texels kept on every side, on a grid of 64ths so the corners are
// exact in the vertex shader: where a pixel falls right on the box's edge, it still samples the
// texel the whole quad would have given it.
glm::vec4 keptBox(const unsigned char* pixels, int w, int x0, int y0, int cellW, int cellH) {
    int lowX = cellW, highX = -1, lowRow = cellH, highRow = -1;
    for (int y = 0; y < cellH; ++y) {
        for (int x = 0; x < cellW; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y0 + y) * w + x0 + x) * 4 + 3;
            if (pixels[at] >= CUTOUT_ALPHA) {
                lowX = std::min(lowX, x);
                highX = std::max(highX, x);
                lowRow = std::min(lowRow, y);
                highRow = std::max(highRow, y);
            }
        }
    }
    if (highX < 0) {
        return glm::vec4(0.0f); // nothing kept: the quad shrinks to a line and draws nothing
    }
    constexpr float GRID = 64.0f;
    const auto down = [](float t) { return std::clamp(std::floor(t * GRID) / GRID, 0.0f, 1.0f); };
    const auto up = [](float t) { return std::clamp(std::ceil(t * GRID) / GRID, 0.0f, 1.0f); };
    // Image rows count from the top; v from the cell's bottom.
    return glm::vec4(down((lowX - 0.5f) / cellW), down((cellH - 1 - highRow - 0.5f) / cellH),
                     up((highX + 1.5f) / cellW), up((cellH - lowRow + 0.5f) / cellH));
}

PlantBoxes findPlantBoxes() {
    PlantBoxes boxes;
    boxes.fill(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    stbi_set_flip_vertically_on_load(0);
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(CHUNK_ATLAS, &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return boxes;
    }
    const int cellW = w / ATLAS_COLUMNS;
    const int cellH = h / ATLAS_ROWS;
    for (int row = 0; cellW > 0 && cellH > 0 && row < ATLAS_ROWS; ++row) {
        for (int col = 0; col < ATLAS_COLUMNS; ++col) {
            boxes[row * ATLAS_COLUMNS + col] =
                keptBox(pixels, w, col * cellW, row * cellH, cellW, cellH);
        }
    }
    stbi_image_free(pixels);
    return boxes;
}

const PlantBoxes& plantBoxes() {
    static const PlantBoxes boxes = findPlantBoxes();
    return boxes;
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

const Material& quadIdMaterial(bool cutouts) {
    static const Material solid = buildQuadIdMaterial(true);
    static const Material cutout = buildQuadIdMaterial(false);
    return cutouts ? cutout : solid;
}

const Material& plantQuadIdMaterial() {
    static const Material material = buildPlantIdMaterial();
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
