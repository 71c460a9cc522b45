/*
 * Wraps compiling, linking and asking for the result, so that callers can either run the steps
 * themselves or let buildProgramFromSources do them all. The compile and link steps return a GL
 * name even when they fail, so the matching status call must follow before the name is relied on.
 * Shaders and programs share one status routine, which fetches the log only after a failure.
 */
#include "render/ShaderBuild.h"

#include <iostream>

namespace {

using GetParameter = void (*)(GLuint, GLenum, GLint*);
using GetLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// The shader and program queries have the same signatures, so the caller passes in the pair that
// fits its object. A query that GL rejects leaves ok at GL_FALSE and so counts as a failure.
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
        // GL's length includes the terminating zero: a log of "error" reports 6, gets a 6-byte
        // buffer, and is cut to the 5 characters written.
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
    // The null length array means the source must be zero-terminated. GL copies the text, so the
    // caller may free it afterwards.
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

GLuint buildProgramFromSources(const char* vertexSource, const char* fragmentSource,
                               const std::string& what) {
    const GLuint vs = compileStage(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    // Both stages are queried before either result is acted on, so one message can carry the logs
    // of both.
    const BuildStatus vsStatus = compileStatus(vs);
    const BuildStatus fsStatus = compileStatus(fs);
    if (vsStatus.ok && fsStatus.ok) {
        program = linkStages(vs, fs);
        const BuildStatus linked = linkStatus(program);
        if (!linked.ok) {
            std::cout << what << " program failed to link: " << linked.log << std::endl;
            glDeleteProgram(program);
            program = 0;
        }
    } else {
        std::cout << what << " shader failed to compile: " << vsStatus.log << fsStatus.log
                  << std::endl;
    }
    // Reached on success and failure alike: after a good link the shaders last as long as the
    // program, otherwise they go now.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}
