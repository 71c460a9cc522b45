#pragma once

#include <string>

#include <GL/glew.h>

// Loaders for the sky that report on standard error and return "" or 0; they never throw.
// GLUT thread only (all but the first two need a current context).

std::string loadFile(const std::string& path);
// Prepends "#version 330 core\n".
std::string webGLtoOpenGL(const std::string& raw);
// Mipmapped, repeating, trilinear 2D texture; 0 when the image cannot be decoded.
GLuint loadTexture(const char* path);
// With a file name, a failed compile names the file and prints the driver's log.
GLuint compileShader(const char* src, GLenum type, const char* file = nullptr);
GLuint createProgram(const char* vertSrc, const char* fragSrc, const char* vertFile = nullptr,
                     const char* fragFile = nullptr);
