#pragma once

#include <array>
#include <string>
#include <vector>

#include <GL/glew.h>

class Shader;

// Helpers shared by the GL render tests. GL thread only; getCam answers null unless a test
// installs a camera (TestCamera.h).

void writeTextFile(const std::string& path, const std::string& text);
// Rows are given top row first, as they appear in the file.
void writePng(const std::string& path, int width, int height, int channels,
              const std::vector<unsigned char>& pixels);

// Writes a shader pair using every material uniform into the working directory and builds it.
Shader* buildMaterialShader();

// Counts the primitives that one call of draw sends down the pipeline.
template <typename Draw> GLuint primitivesDrawnBy(Draw draw) {
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return count;
}

// A small colour + depth framebuffer, bound while it exists.
class OffscreenTarget {
  public:
    static constexpr int SIZE = 32;

    OffscreenTarget();
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    std::array<unsigned char, 4> pixel(int x, int y) const;
    float depth(int x, int y) const;

  private:
    GLuint fbo = 0;
    GLuint colour = 0;
    GLuint depthBuffer = 0;
};
