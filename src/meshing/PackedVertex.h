#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

// The chunk vertex as the GPU gets it: eight unsigned bytes, read as two integer vectors.
//   0-3: position from the mesh's origin (x, y, z) and the face code (0 +z, 1 -z, 2 +x, 3 -x,
//        4 -y, 5 +y; 6 for a quad of no direction at full brightness; 7 and 8 for a plant
//        cross's, also at full brightness, meshing/PlantCross.h), from which the shader takes
//        the shade;
//   4-7: texture coordinate in blocks (u, v), atlas column and row.
// Every value the mesher writes is a whole number in range: blocks sit on whole coordinates
// within their column, faces span at most the column's height. A fifth of the floats' size, so
// the software vertex stage fetches less, and the face keeps its direction in the data.
constexpr int PACKED_VERTEX_BYTES = 8;
constexpr int UNLIT_FACE_CODE = 6;

// Packs mesher vertices (CHUNK_VERTEX_FLOATS each, world coordinates) relative to origin, with
// each quad's direction from faces (Chunk::faces); without faces, or past their end, a quad
// gets UNLIT_FACE_CODE. The shade in the floats is not read. Plain data: any thread.
std::vector<std::uint8_t> packChunkVertices(const std::vector<float>& vertices,
                                            const std::vector<std::uint8_t>* faces,
                                            const glm::vec3& origin);
