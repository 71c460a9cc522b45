/*
 * Turns asset files into GL textures and programs, handing failures back as an empty string or 0.
 * Source text passes from loadFile, through webGLtoOpenGL where a version line is needed, to
 * createProgram, which compiles both stages and links them.
 */
#include "sky/ShaderLoader.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "render/AssetPath.h"
#include "render/ShaderBuild.h"
#include "render/TextureImage.h"

std::string loadFile(const std::string& path) {
    std::ifstream in(assetPath(path), std::ios::binary);
    if (!in) {
        // A file that cannot be opened looks the same as an empty one; compileShader refuses both.
        return "";
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string webGLtoOpenGL(const std::string& raw) {
    // GLSL wants the version directive before any other code, so raw must not bring its own.
    return "#version 330 core\n" + raw;
}

GLuint loadTexture(const char* path) {
    // Decoding comes before any GL call, so a failed image leaves no texture name to free.
    const TextureImage decoded(path);
    if (!decoded.loaded()) {
        std::cerr << "Failed to load texture: " << path << std::endl;
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    decoded.upload(GL_TEXTURE_2D, GL_UNSIGNED_BYTE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

GLuint compileShader(const char* src, GLenum type, const char* file) {
    if (src == nullptr || src[0] == '\0') {
        std::cerr << "[ERROR] Shader source is empty!" << std::endl;
        return 0;
    }
    GLuint shader = compileStage(type, src);
    if (const BuildStatus compiled = compileStatus(shader); !compiled.ok) {
        if (file != nullptr) {
            std::cerr << "Shader compile error in " << assetPath(file) << ":\n"
                      << compiled.log << std::endl;
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint createProgram(const char* vertSrc, const char* fragSrc, const char* vertFile,
                     const char* fragFile) {
    GLuint vs = compileShader(vertSrc, GL_VERTEX_SHADER, vertFile);
    GLuint fs = compileShader(fragSrc, GL_FRAGMENT_SHADER, fragFile);
    // Both stages are compiled before this test, so one run reports the errors of both. Deleting
    // shader 0 is silently ignored, so the stage that failed needs no special case.
    if (vs == 0 || fs == 0) {
        std::cerr << "Shader program creation aborted due to compilation error." << std::endl;
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint program = linkStages(vs, fs);
    const BuildStatus linked = linkStatus(program);
    if (!linked.ok) {
        std::cerr << "Program linking failed:\n" << linked.log << std::endl;
        glDeleteProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    // The linked program keeps its own executable; a shader still attached is only flagged and
    // goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}
