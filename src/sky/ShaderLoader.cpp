#include "sky/ShaderLoader.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include <stb_image.h>

std::string loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "";
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string webGLtoOpenGL(const std::string& raw) {
    return "#version 330 core\n" + raw;
}

GLuint loadTexture(const char* path) {
    stbi_set_flip_vertically_on_load(1);
    // Grey and grey-alpha images are widened by the decoder, so the upload below only ever sees
    // RGB or RGBA bytes.
    int width = 0;
    int height = 0;
    int channels = 0;
    int wanted = 0;
    if (stbi_info(path, &width, &height, &channels) != 0) {
        if (channels == 1) {
            wanted = 3;
        } else if (channels == 2) {
            wanted = 4;
        }
    }
    unsigned char* data = stbi_load(path, &width, &height, &channels, wanted);
    if (data == nullptr) {
        std::cerr << "Failed to load texture: " << path << std::endl;
        return 0;
    }
    const int stored = wanted != 0 ? wanted : channels;

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLenum format = stored == 4 ? GL_RGBA : GL_RGB;
    // Decoded rows are tightly packed; an RGB row of odd width is not a multiple of 4 bytes.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    stbi_image_free(data);
    return texture;
}

GLuint compileShader(const char* src, GLenum type) {
    if (src == nullptr || src[0] == '\0') {
        std::cerr << "[ERROR] Shader source is empty!" << std::endl;
        return 0;
    }
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint createProgram(const char* vertSrc, const char* fragSrc) {
    GLuint vs = compileShader(vertSrc, GL_VERTEX_SHADER);
    GLuint fs = compileShader(fragSrc, GL_FRAGMENT_SHADER);
    if (vs == 0 || fs == 0) {
        std::cerr << "Shader program creation aborted due to compilation error." << std::endl;
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint logLength = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
        std::string log(static_cast<std::size_t>(logLength), ' ');
        GLsizei written = 0;
        if (logLength > 0) {
            glGetProgramInfoLog(program, logLength, &written, log.data());
        }
        // The driver's count excludes the terminating zero, which must not reach the terminal.
        log.resize(static_cast<std::size_t>(written));
        std::cerr << "Program linking failed:\n" << log << std::endl;
        glDeleteProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}
