/*
 * Checks how shader sources are read from disk, compiled and linked, and what is reported when a
 * step fails. Each test that needs files makes a ScratchDir first, then writes them under relative
 * names and passes those names on. An unreadable file surfaces as an exception, while compile and
 * link errors go to standard error and still leave a program object behind. Tests that get as far
 * as a program need a current GL context.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "GlFixtures.h"
#include "ScratchDir.h"
#include "render/Shader.h"

namespace {

constexpr char GOOD_VERTEX[] = "#version 330 core\n"
                               "layout(location = 0) in vec3 aPos;\n"
                               "void main() { gl_Position = vec4(aPos, 1.0); }\n";
constexpr char GOOD_FRAGMENT[] = "#version 330 core\n"
                                 "out vec4 FragColor;\n"
                                 "void main() { FragColor = vec4(1.0); }\n";
constexpr char BROKEN[] = "#version 330 core\nvoid main() { this is not glsl }\n";
// Compiles alone; only the link finds that nothing defines shade().
constexpr char UNRESOLVED_FRAGMENT[] = "#version 330 core\n"
                                       "out vec4 FragColor;\n"
                                       "vec4 shade();\n"
                                       "void main() { FragColor = shade(); }\n";

// Gives the text of the exception thrown by the constructor, or an empty string if it throws
// nothing, so a missing throw shows up as a failed comparison.
std::string messageOf(const char* vertex, const char* fragment) {
    try {
        Shader shader(vertex, fragment);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Starts from GL_FALSE so that a query which fails and writes nothing reads as a failed link.
GLint linkStatus(GLuint program) {
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok;
}

} // namespace

TEST(GetFileContents, ReturnsTheBytesUnchanged) {
    ScratchDir scratch;
    // The explicit length keeps the bytes after the embedded nul, where a plain literal would
    // stop: 10 + 9 + 1 + 12 = 32. The mixed line endings would change if the file were read with
    // newline translation.
    const std::string bytes("line one\r\nline two\n\0after a nul\r", 32);
    writeTextFile("raw.txt", bytes);
    writeTextFile("empty.txt", "");
    EXPECT_EQ(get_file_contents("raw.txt"), bytes);
    EXPECT_EQ(get_file_contents("empty.txt"), "");
}

TEST(GetFileContents, UnreadablePathsThrowNamingThePath) {
    ScratchDir scratch;
    // On some platforms a directory can be opened as a stream and only reading it fails, so
    // checking the open alone would not be enough.
    std::filesystem::create_directory("a_directory");
    for (const char* path : {"nope.vert", "a_directory"}) {
        try {
            get_file_contents(path);
            ADD_FAILURE() << "no exception for " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Failed to load file: ") + path);
        }
    }
}

TEST(Shader, AMissingSourceThrowsNamingTheFirstMissingFile) {
    ScratchDir scratch;
    writeTextFile("good.vert", GOOD_VERTEX);
    writeTextFile("good.frag", GOOD_FRAGMENT);
    // With both files gone the vertex path is the one named, which fixes the order of the two
    // reads.
    EXPECT_EQ(messageOf("gone.vert", "gone.frag"), "Failed to load file: gone.vert");
    EXPECT_EQ(messageOf("gone.vert", "good.frag"), "Failed to load file: gone.vert");
    EXPECT_EQ(messageOf("good.vert", "gone.frag"), "Failed to load file: gone.frag");
}

TEST(Shader, AGoodPairLinksSilently) {
    ScratchDir scratch;
    writeTextFile("good.vert", GOOD_VERTEX);
    writeTextFile("good.frag", GOOD_FRAGMENT);
    testing::internal::CaptureStdout();
    Shader shader("good.vert", "good.frag");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(glIsProgram(shader.ID));
    EXPECT_EQ(linkStatus(shader.ID), GL_TRUE);
    shader.Activate();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), shader.ID);
    // GL only marks a program for deletion while it is current, so it is released before Delete.
    glUseProgram(0);
    shader.Delete();
}

TEST(Shader, CompileErrorsNameTheStageAndPrintTheLog) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* header;
    };
    // On standard error, naming the file.
    for (const Case& c :
         {Case{BROKEN, GOOD_FRAGMENT, "SHADER_COMPILATION_ERROR for: VERTEX in s.vert\n"},
          Case{GOOD_VERTEX, BROKEN, "SHADER_COMPILATION_ERROR for: FRAGMENT in s.frag\n"}}) {
        SCOPED_TRACE(c.header);
        ScratchDir scratch;
        writeTextFile("s.vert", c.vertex);
        writeTextFile("s.frag", c.fragment);
        testing::internal::CaptureStderr();
        Shader shader("s.vert", "s.frag");
        std::string out = testing::internal::GetCapturedStderr();

        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. It is an assertion because the substr below needs the header to be there.
        ASSERT_EQ(out.rfind(c.header, 0), 0u) << out;
        std::string log = out.substr(std::string(c.header).size());
        EXPECT_GT(log.size(), 1u) << "the driver's log follows the header";
        EXPECT_EQ(log.back(), '\n');
        // Construction goes on: the program exists even though it cannot link.
        EXPECT_TRUE(glIsProgram(shader.ID));
        shader.Delete();
    }
}

TEST(Shader, LinkErrorsPrintTheProgramHeaderAndLog) {
    ScratchDir scratch;
    writeTextFile("s.vert", GOOD_VERTEX);
    writeTextFile("s.frag", UNRESOLVED_FRAGMENT);
    testing::internal::CaptureStderr();
    Shader shader("s.vert", "s.frag");
    std::string out = testing::internal::GetCapturedStderr();

    const std::string header = "SHADER_LINKING_ERROR for: PROGRAM in s.vert + s.frag\n";
    ASSERT_EQ(out.rfind(header, 0), 0u) << out;
    // One character more than the header could be a bare newline, so the size must exceed that to
    // prove a log was printed.
    EXPECT_GT(out.size(), header.size() + 1);
    EXPECT_EQ(linkStatus(shader.ID), GL_FALSE);
    shader.Delete();
}
