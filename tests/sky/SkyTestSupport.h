#pragma once

#include <string>
#include <vector>

#include <GL/glew.h>

// Shared helpers of the sky tests. Main thread only (they make GL calls).

// The RGB bytes of a framebuffer's colour attachment, bottom row first.
std::vector<unsigned char> readRgb(GLuint framebuffer, int width, int height);

// Drains the GL error queue; GL_NO_ERROR when nothing was pending.
GLenum firstGlError();
