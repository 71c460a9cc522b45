#pragma once

#include <GL/glew.h>

// Counts the triangles sent to the rasteriser between begin and end (a primitives-generated
// query): what a frame really draws, after every cull the game does on the CPU.
class DrawnTriangles {
  public:
    DrawnTriangles();
    ~DrawnTriangles();
    DrawnTriangles(const DrawnTriangles&) = delete;
    DrawnTriangles& operator=(const DrawnTriangles&) = delete;

    void begin();
    // Waits for the count.
    GLuint64 end();

  private:
    GLuint query = 0;
};
