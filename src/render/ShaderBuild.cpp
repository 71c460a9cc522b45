#include "render/ShaderBuild.h"

namespace {

using GetParameter = void (*)(GLuint, GLenum, GLint*);
using GetLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

BuildStatus statusOf(GLuint object, GLenum statusName, GetParameter parameter, GetLog getLog) {
    BuildStatus status;
    GLint ok = GL_FALSE;
    parameter(object, statusName, &ok);
    status.ok = ok == GL_TRUE;
    if (status.ok) {
        return status;
    }
    GLint length = 0;
    parameter(object, GL_INFO_LOG_LENGTH, &length);
    if (length > 0) {
        status.log.assign(static_cast<std::size_t>(length), '\0');
        GLsizei written = 0;
        getLog(object, length, &written, status.log.data());
        // The driver's count excludes the terminating zero, which must not reach the terminal.
        status.log.resize(static_cast<std::size_t>(written));
    }
    return status;
}

} // namespace

GLuint compileStage(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

BuildStatus compileStatus(GLuint shader) {
    return statusOf(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
}

GLuint linkStages(GLuint vertexShader, GLuint fragmentShader) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    return program;
}

BuildStatus linkStatus(GLuint program) {
    return statusOf(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
}
