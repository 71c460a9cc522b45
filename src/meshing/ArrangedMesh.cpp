/*
 * Turns a chunk's CPU vertices and indices into buffers ready for upload. arrangeChunkMesh runs
 * arrangeBuffers once for block faces and once for plant crosses, then regroups the crosses'
 * indices by section and brick. Both meshes are packed from the same origin, the column's corner.
 */
#include "meshing/ArrangedMesh.h"

#include "meshing/PackedVertex.h"
#include "meshing/PlantCross.h"
#include "world/Chunk.h"

ArrangedBuffers arrangeBuffers(const std::vector<float>& vertices,
                               const std::vector<std::uint32_t>& indices,
                               const std::vector<std::uint8_t>* faces, const ColumnSides* column,
                               const glm::vec3& origin, const CutoutTest& isCutout) {
    ArrangedBuffers arranged;
    // With nothing to draw, packed and drawn stay empty, which the upload takes as no mesh.
    if (vertices.empty() || indices.empty()) {
        return arranged;
    }
    // The chunk keeps the mesher's own buffers; the GPU gets them in drawing order.
    arranged.drawn = indices;
    if (column != nullptr && faces != nullptr) {
        arranged.layout = arrangeChunkQuads(vertices, *faces, arranged.drawn, isCutout, *column);
    }
    arranged.bounds = boundsOf(vertices);
    arranged.packed = packChunkVertices(vertices, faces, origin);
    return arranged;
}

glm::vec3 columnOrigin(const Chunk& chunk) {
    const glm::ivec2 p = chunk.getPosition();
    return {static_cast<float>(p.x * Chunk::SIZE_X), 0.0f, static_cast<float>(p.y * Chunk::SIZE_Z)};
}

ArrangedMesh arrangeChunkMesh(const Chunk& chunk, const CutoutTest& isCutout) {
    const glm::vec3 origin = columnOrigin(chunk);
    // Vertices hold world positions, and the layout finds border quads by comparing them with
    // these planes for exact equality.
    const ColumnSides column{origin.x, origin.x + Chunk::SIZE_X, origin.z,
                             origin.z + Chunk::SIZE_Z};
    ArrangedMesh mesh;
    mesh.opaque =
        arrangeBuffers(chunk.vertices, chunk.indices, &chunk.faces, &column, origin, isCutout);
    mesh.crosses =
        arrangeBuffers(chunk.Cvertices, chunk.Cindices, nullptr, nullptr, origin, isCutout);
    if (!mesh.crosses.drawn.empty()) {
        // Reorders drawn in place, so the runs it returns are only valid for this index order.
        PlantRuns runs = sortPlantsBySection(chunk.Cvertices, mesh.crosses.drawn);
        mesh.crosses.sections = std::move(runs.sections);
        mesh.crosses.bricks = std::move(runs.bricks);
        mesh.crosses.brickRanges = std::move(runs.brickRanges);
        mesh.crosses.brickCells = std::move(runs.brickCells);
        // Has to follow packing, as it is handed the packed vertices.
        markPlantPlanes(chunk.Cvertices, mesh.crosses.packed);
    }
    return mesh;
}
