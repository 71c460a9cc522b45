#pragma once

#include <string>

#include <GL/glew.h>

// Reads a whole file byte for byte; throws std::runtime_error("Failed to load file: " + path).
std::string get_file_contents(const char* filename);

// A linked program built from two shader files. GLUT thread only.
class Shader {
  public:
    GLuint ID = 0;

    // Both files are read before any GL call; build errors are printed, never thrown.
    Shader(const char* vertexFile, const char* fragmentFile);
    // The same with fragmentDefines (whole lines, such as "#define X\n") placed after the
    // fragment source's first line, its version line: variants of one file.
    Shader(const char* vertexFile, const char* fragmentFile, const std::string& fragmentDefines);
    // The same with vertexDefines placed likewise in the vertex source.
    Shader(const char* vertexFile, const char* fragmentFile, const std::string& fragmentDefines,
           const std::string& vertexDefines);

    void Activate();
    void Delete();
    // Prints to standard error "SHADER_COMPILATION_ERROR for: " (or "SHADER_LINKING_ERROR for: "
    // when type is "PROGRAM"), the type, " in " and the file (when given) and the driver's log
    // when the step failed.
    void compileErrors(unsigned int shader, std::string type, const std::string& file = "");

  private:
    void build(const std::string& vertexCode, const std::string& fragmentCode,
               const std::string& vertexFile, const std::string& fragmentFile);
};
