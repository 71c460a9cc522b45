#include "render/Shader.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

std::string get_file_contents(const char* filename) {
    std::ifstream in(filename, std::ios::binary);
    // A directory opens like a file but reports a bogus length that no string can hold.
    std::error_code ignored;
    if (!in || std::filesystem::is_directory(filename, ignored)) {
        throw std::runtime_error(std::string("Failed to load file: ") + filename);
    }
    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    if (length < 0) {
        throw std::runtime_error(std::string("Failed to load file: ") + filename);
    }
    std::string contents(static_cast<std::size_t>(length), '\0');
    in.seekg(0, std::ios::beg);
    in.read(contents.data(), length);
    return contents;
}

namespace {

GLuint compileStage(GLenum stage, const std::string& code) {
    GLuint shader = glCreateShader(stage);
    const char* source = code.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

} // namespace

Shader::Shader(const char* vertexFile, const char* fragmentFile) {
    std::string vertexCode = get_file_contents(vertexFile);
    std::string fragmentCode = get_file_contents(fragmentFile);
    build(vertexCode, fragmentCode);
}

Shader::Shader(const char* vertexFile, const char* fragmentFile,
               const std::string& fragmentDefines) {
    std::string vertexCode = get_file_contents(vertexFile);
    std::string fragmentCode = get_file_contents(fragmentFile);
    const std::size_t firstLineEnd = fragmentCode.find('\n');
    fragmentCode.insert(firstLineEnd == std::string::npos ? fragmentCode.size() : firstLineEnd + 1,
                        fragmentDefines);
    build(vertexCode, fragmentCode);
}

void Shader::build(const std::string& vertexCode, const std::string& fragmentCode) {

    GLuint vertexShader = compileStage(GL_VERTEX_SHADER, vertexCode);
    compileErrors(vertexShader, "VERTEX");
    GLuint fragmentShader = compileStage(GL_FRAGMENT_SHADER, fragmentCode);
    compileErrors(fragmentShader, "FRAGMENT");

    ID = glCreateProgram();
    glAttachShader(ID, vertexShader);
    glAttachShader(ID, fragmentShader);
    glLinkProgram(ID);
    compileErrors(ID, "PROGRAM");

    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

void Shader::Activate() {
    glUseProgram(ID);
}

void Shader::Delete() {
    glDeleteProgram(ID);
}

void Shader::compileErrors(unsigned int shader, std::string type) {
    GLint ok = GL_FALSE;
    char infoLog[1024] = {};
    if (type != "PROGRAM") {
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok == GL_FALSE) {
            glGetShaderInfoLog(shader, sizeof infoLog, nullptr, infoLog);
            std::cout << "SHADER_COMPILATION_ERROR for: " << type << "\n" << infoLog << std::endl;
        }
    } else {
        glGetProgramiv(shader, GL_LINK_STATUS, &ok);
        if (ok == GL_FALSE) {
            glGetProgramInfoLog(shader, sizeof infoLog, nullptr, infoLog);
            std::cout << "SHADER_LINKING_ERROR for: " << type << "\n" << infoLog << std::endl;
        }
    }
}
