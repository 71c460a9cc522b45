#pragma once

#include <cstddef>
#include <vector>

#include <GL/glew.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// Asks the rasteriser which boxes the depth drawn so far leaves any pixel of in sight: each box's
// front faces are drawn without colour or depth writes under an occlusion query. Whatever lies
// inside a box that shows no pixel would fail the depth test everywhere, so it need not be sent.
// Answers come in one wait, after the last box. Makes no GL call before the first usable(); its
// GL names live as long as the context. GLUT thread only.
class OcclusionBoxes {
  public:
    OcclusionBoxes() = default;
    OcclusionBoxes(const OcclusionBoxes&) = delete;
    OcclusionBoxes& operator=(const OcclusionBoxes&) = delete;

    // False when the program could not be built; then nothing may be asked.
    bool usable();
    // Starts a batch of boxes seen through camMatrix (projection times view, flat world).
    void begin(const glm::mat4& camMatrix);
    void add(const glm::vec3& min, const glm::vec3& max);
    // Waits for the answers and restores the colour and depth writes and face culling off.
    void finish();
    // Whether any pixel of the i-th box of the batch passed the depth test.
    bool shows(std::size_t i) const { return shown[i]; }

  private:
    bool built = false;
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLint minLoc = -1;
    GLint maxLoc = -1;
    std::vector<GLuint> queries;
    std::size_t used = 0;
    std::vector<bool> shown;

    void build();
};
