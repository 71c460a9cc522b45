#include "meshing/PackedVertex.h"

#include "meshing/Quad.h"

namespace {

// Rounded to the nearest byte, halves up, without a call into the maths library for each of a
// vertex's seven bytes: an edit packs the vertices of three chunks.
std::uint8_t byteOf(float value) {
    if (!(value > 0.0f)) { // NaN too
        return 0;
    }
    if (value >= 255.0f) {
        return 255;
    }
    return static_cast<std::uint8_t>(value + 0.5f);
}

} // namespace

std::vector<std::uint8_t> packChunkVertices(const std::vector<float>& vertices,
                                            const std::vector<std::uint8_t>* faces,
                                            const glm::vec3& origin) {
    const std::size_t count = vertices.size() / CHUNK_VERTEX_FLOATS;
    std::vector<std::uint8_t> packed(count * PACKED_VERTEX_BYTES);
    for (std::size_t i = 0; i < count; ++i) {
        const float* v = vertices.data() + i * CHUNK_VERTEX_FLOATS;
        std::uint8_t* out = packed.data() + i * PACKED_VERTEX_BYTES;
        // Four vertices in a row make one quad, so vertex 9 belongs to quad 2. A stored direction
        // of 6 or more also falls back to UNLIT_FACE_CODE.
        const std::size_t quad = i / 4;
        const int face = faces != nullptr && quad < faces->size() && (*faces)[quad] < 6
                             ? (*faces)[quad]
                             : UNLIT_FACE_CODE;
        out[0] = byteOf(v[0] - origin.x);
        out[1] = byteOf(v[1] - origin.y);
        out[2] = byteOf(v[2] - origin.z);
        out[3] = static_cast<std::uint8_t>(face);
        out[4] = byteOf(v[6]);
        out[5] = byteOf(v[7]);
        out[6] = byteOf(v[8]);
        out[7] = byteOf(v[9]);
    }
    return packed;
}
