#pragma once

#include <string>

#include <GL/glew.h>

// The GL steps every program of the game is built with, shared by the toolkit's Shader and the
// sky's loader; each caller reports failures in its own words. GLUT thread only.

// The driver's verdict on one step, with its info log when the step failed.
struct BuildStatus {
    bool ok = false;
    std::string log;
};

// Creates and compiles one stage from source; check the result with compileStatus.
GLuint compileStage(GLenum stage, const char* source);
BuildStatus compileStatus(GLuint shader);
// Creates a program from two compiled stages and links it; check with linkStatus.
GLuint linkStages(GLuint vertexShader, GLuint fragmentShader);
BuildStatus linkStatus(GLuint program);

// Builds a program from two sources held in the game's code. On a failure it prints
// "<what> shader failed to compile: " or "<what> program failed to link: " with the driver's log
// on standard output and returns 0.
GLuint buildProgramFromSources(const char* vertexSource, const char* fragmentSource,
                               const std::string& what);
