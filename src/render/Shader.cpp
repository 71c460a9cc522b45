/*
 * Turns two shader files into a linked GL program. Each constructor reads both sources, may splice
 * define lines into them, and hands them to build, which compiles, links and reports. An
 * unreadable file throws before any GL object exists, while a failed compile or link is only
 * printed and leaves ID naming a program that cannot draw. The program lives until Delete is
 * called, since destroying a Shader releases nothing.
 */
#include "render/Shader.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "render/AssetPath.h"
#include "render/ShaderBuild.h"

std::string get_file_contents(const char* name) {
    const std::string file = assetPath(name);
    const char* filename = file.c_str();
    std::ifstream in(filename, std::ios::binary);
    // A directory opens like a file but reports a bogus length that no string can hold.
    std::error_code ignored;
    // The error_code overload answers false when the query itself fails instead of throwing, so a
    // bad path still surfaces as the runtime_error below.
    if (!in || std::filesystem::is_directory(filename, ignored)) {
        throw std::runtime_error(std::string("Failed to load file: ") + filename);
    }
    in.seekg(0, std::ios::end);
    std::streamoff length = in.tellg();
    // tellg gives -1 on failure, which the cast below would turn into an enormous string size.
    if (length < 0) {
        throw std::runtime_error(std::string("Failed to load file: ") + filename);
    }
    std::string contents(static_cast<std::size_t>(length), '\0');
    in.seekg(0, std::ios::beg);
    in.read(contents.data(), length);
    return contents;
}

Shader::Shader(const char* vertexFile, const char* fragmentFile) {
    std::string vertexCode = get_file_contents(vertexFile);
    std::string fragmentCode = get_file_contents(fragmentFile);
    build(vertexCode, fragmentCode, vertexFile, fragmentFile);
}

namespace {

// After the first line, the version line.
void insertDefines(std::string& code, const std::string& defines) {
    // GLSL accepts nothing but comments and blanks ahead of #version, so the defines cannot go at
    // the very start. With "#version 330 core\n" the newline is at index 17 and the defines go in
    // at 18.
    const std::size_t firstLineEnd = code.find('\n');
    code.insert(firstLineEnd == std::string::npos ? code.size() : firstLineEnd + 1, defines);
}

} // namespace

Shader::Shader(const char* vertexFile, const char* fragmentFile, const std::string& fragmentDefines)
    : Shader(vertexFile, fragmentFile, fragmentDefines, "") {}

Shader::Shader(const char* vertexFile, const char* fragmentFile, const std::string& fragmentDefines,
               const std::string& vertexDefines) {
    std::string vertexCode = get_file_contents(vertexFile);
    std::string fragmentCode = get_file_contents(fragmentFile);
    insertDefines(vertexCode, vertexDefines);
    insertDefines(fragmentCode, fragmentDefines);
    build(vertexCode, fragmentCode, vertexFile, fragmentFile);
}

void Shader::build(const std::string& vertexCode, const std::string& fragmentCode,
                   const std::string& vertexFile, const std::string& fragmentFile) {
    // A failed stage does not stop the build: the link then fails too, so one bad stage prints two
    // reports.
    GLuint vertexShader = compileStage(GL_VERTEX_SHADER, vertexCode.c_str());
    compileErrors(vertexShader, "VERTEX", assetPath(vertexFile));
    GLuint fragmentShader = compileStage(GL_FRAGMENT_SHADER, fragmentCode.c_str());
    compileErrors(fragmentShader, "FRAGMENT", assetPath(fragmentFile));

    ID = linkStages(vertexShader, fragmentShader);
    compileErrors(ID, "PROGRAM", assetPath(vertexFile) + " + " + assetPath(fragmentFile));

    // Both stages are still attached, so this only flags them; GL frees them together with the
    // program.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

void Shader::Activate() {
    glUseProgram(ID);
}

void Shader::Delete() {
    glDeleteProgram(ID);
}

void Shader::compileErrors(unsigned int shader, std::string type, const std::string& file) {
    // Shader and program names need different GL queries, so this text decides which one is asked;
    // any other type is treated as a stage.
    const bool program = type == "PROGRAM";
    const BuildStatus status = program ? linkStatus(shader) : compileStatus(shader);
    if (!status.ok) {
        std::cerr << (program ? "SHADER_LINKING_ERROR for: " : "SHADER_COMPILATION_ERROR for: ")
                  << type << (file.empty() ? "" : " in " + file) << "\n"
                  << status.log << std::endl;
    }
}
