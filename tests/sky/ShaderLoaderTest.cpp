/*
 * Tests how shader sources are read, given a version line, compiled and linked into a program.
 * Each failure returns 0, so the tests also capture stderr around the call and compare its text,
 * or the lack of it, to tell the cases apart. The compile and program tests make GL calls and need
 * a current context.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "sky/ShaderLoader.h"

namespace {

// VERTEX and FRAGMENT compile and link together, so when a test swaps one of them for a bad
// source, the failure can only come from that stage.
const char* const VERTEX = "#version 330 core\n"
                           "layout(location = 0) in vec2 p;\n"
                           "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
const char* const FRAGMENT = "#version 330 core\n"
                             "out vec4 c;\n"
                             "void main() { c = vec4(1.0); }\n";

} // namespace

TEST(WebGLtoOpenGL, PrependsTheVersionLineAndRewritesNothingElse) {
    EXPECT_EQ(webGLtoOpenGL(""), "#version 330 core\n");
    // This input has a #version of its own in the middle. It has to come through untouched, so the
    // result holds two version lines.
    const std::string raw = "precision mediump float;\n#version 100\nvoid main(){}";
    EXPECT_EQ(webGLtoOpenGL(raw), "#version 330 core\n" + raw);
}

TEST(LoadFile, ReturnsTheWholeFileByteForByteAndEmptyWhenMissing) {
    ScratchDir scratch;
    // The explicit length keeps what follows the embedded NUL: 8 + 2 + 4 + 1 + 3 + 2 = 20 bytes.
    // Built from the literal alone, the string would end after 14.
    const std::string bytes("line one\r\nline\0two\n\n", 20);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadFile opens it.
    std::ofstream("shader.glsl", std::ios::binary) << bytes;

    testing::internal::CaptureStderr();
    EXPECT_EQ(loadFile("shader.glsl"), bytes);
    EXPECT_EQ(loadFile("missing.glsl"), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(CompileShader, EmptyOrNullSourceIsReportedAndGivesZero) {
    for (const char* src : {static_cast<const char*>(nullptr), ""}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(compileShader(src, GL_VERTEX_SHADER), 0u);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR] Shader source is empty!\n");
    }
}

TEST(CompileShader, CompileErrorGivesZeroWithoutAMessage) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(compileShader("#version 330 core\nvoid main() { oops }\n", GL_FRAGMENT_SHADER), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(CreateProgram, MissingVertexFileAbortsWithBothMessages) {
    ScratchDir scratch;
    // A missing file reads as an empty string, which createProgram takes as a source. So the empty
    // stage is reported first and the abort after it.
    const std::string vertex = loadFile("./src/imports/shaders/vertexShader.glsl");

    testing::internal::CaptureStderr();
    EXPECT_EQ(createProgram(vertex.c_str(), FRAGMENT), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ERROR] Shader source is empty!\n"
              "Shader program creation aborted due to compilation error.\n");
}

TEST(CreateProgram, BrokenFragmentStageAbortsWithOneMessage) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(createProgram(VERTEX, "#version 330 core\nvoid main() { x = 1; }\n"), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Shader program creation aborted due to compilation error.\n");
}

TEST(CreateProgram, AStageFromAFileNamesTheFileWithTheDriversLog) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(createProgram(VERTEX, "#version 330 core\nvoid main() { x = 1; }\n", "sky.vert",
                            "sky.frag"),
              0u);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string named = "Shader compile error in sky.frag:\n";
    const std::string aborted = "Shader program creation aborted due to compilation error.\n";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    ASSERT_EQ(err.rfind(named, 0), 0u) << err;
    // The extra 1 allows for a line break, so an empty log followed by a newline does not pass.
    EXPECT_GT(err.size(), named.size() + aborted.size() + 1) << "the log comes between";
    EXPECT_TRUE(err.ends_with(aborted)) << err;
}

TEST(CreateProgram, LinkFailurePrintsTheLogAndGivesZero) {
    // Compiles on its own; only the linker asks for main.
    const char* noMain = "#version 330 core\nvoid helper() {}\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(createProgram(noMain, FRAGMENT), 0u);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(err.rfind("Program linking failed:\n", 0), 0u) << err;
    EXPECT_GT(err.size(), std::string("Program linking failed:\n\n").size()) << "no log";
    EXPECT_EQ(err.back(), '\n');
    // GL counts the terminating NUL in the info log's length, so writing out the whole buffer
    // would print it.
    EXPECT_EQ(err.find('\0'), std::string::npos) << "the log's terminator reached the stream";
}

TEST(CreateProgram, BuildsALinkedProgramWithBothStagesAttached) {
    testing::internal::CaptureStderr();
    const GLuint program = createProgram(VERTEX, FRAGMENT);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(program, 0u);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    GLint attached = 0;
    glGetProgramiv(program, GL_ATTACHED_SHADERS, &attached);
    // Both stages stay attached after linking. Deleting the program detaches them, and GL then
    // frees those already flagged for deletion.
    EXPECT_EQ(attached, 2);
    glDeleteProgram(program);
}
