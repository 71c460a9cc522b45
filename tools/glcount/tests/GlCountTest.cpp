// Runs with the counter preloaded (LD_PRELOAD=libglcount.so, GLCOUNT_FILE=<path>) and reads the
// count file back after each GL call.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A kind whose line is absent from the file keeps -1, which the checks that live is at least 0
// turn into a failure.
struct Counts {
    long live = -1;
    long peak = -1;
    long made = -1;
    long deleted = -1;
    long untracked = -1;
};

struct CountFile {
    long pid = -1;
    Counts buffers, vertexArrays, textures;
};

// Opens the path afresh on each call, because every publication renames a new file into place. The
// counter publishes before the GL call returns, so a test can read straight after a call without
// waiting.
CountFile readCounts() {
    CountFile file;
    const char* path = std::getenv("GLCOUNT_FILE");
    if (path == nullptr) {
        ADD_FAILURE() << "GLCOUNT_FILE is not set";
        return file;
    }
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, p, m, d, u;
        words >> key;
        if (key == "pid") {
            words >> file.pid;
            continue;
        }
        // A line with an unknown key gives a null pointer and is skipped.
        Counts* c = key == "buffers"         ? &file.buffers
                    : key == "vertex_arrays" ? &file.vertexArrays
                    : key == "textures"      ? &file.textures
                                             : nullptr;
        if (c != nullptr) {
            // The strings swallow the labels between the numbers: "buffers 310 peak 402 made 5120"
            // puts 310 in live, "peak" in p, 402 in c->peak, "made" in m and 5120 in c->made.
            words >> c->live >> p >> c->peak >> m >> c->made >> d >> c->deleted >> u >>
                c->untracked;
        }
    }
    return file;
}

// One way of making and deleting one kind of object.
struct Kind {
    const char* name;
    // Selects the counts this entry should change, so one test body serves all kinds.
    Counts CountFile::*counts;
    void (*make)(GLsizei, GLuint*);
    void (*drop)(GLsizei, const GLuint*);
    bool available;
};

// The null tests run while the list is built, so GLEW must have loaded its function pointers
// before this is called. Gen and Create entries of a kind share the same counts and the same
// delete call.
std::vector<Kind> kinds() {
    return {
        {"glGenBuffers", &CountFile::buffers, [](GLsizei n, GLuint* v) { glGenBuffers(n, v); },
         [](GLsizei n, const GLuint* v) { glDeleteBuffers(n, v); }, true},
        {"glCreateBuffers", &CountFile::buffers,
         [](GLsizei n, GLuint* v) { glCreateBuffers(n, v); },
         [](GLsizei n, const GLuint* v) { glDeleteBuffers(n, v); }, glCreateBuffers != nullptr},
        {"glGenVertexArrays", &CountFile::vertexArrays,
         [](GLsizei n, GLuint* v) { glGenVertexArrays(n, v); },
         [](GLsizei n, const GLuint* v) { glDeleteVertexArrays(n, v); }, true},
        {"glCreateVertexArrays", &CountFile::vertexArrays,
         [](GLsizei n, GLuint* v) { glCreateVertexArrays(n, v); },
         [](GLsizei n, const GLuint* v) { glDeleteVertexArrays(n, v); },
         glCreateVertexArrays != nullptr},
        {"glGenTextures", &CountFile::textures, [](GLsizei n, GLuint* v) { glGenTextures(n, v); },
         [](GLsizei n, const GLuint* v) { glDeleteTextures(n, v); }, true},
        {"glCreateTextures", &CountFile::textures,
         [](GLsizei n, GLuint* v) { glCreateTextures(GL_TEXTURE_2D, n, v); },
         [](GLsizei n, const GLuint* v) { glDeleteTextures(n, v); }, glCreateTextures != nullptr},
    };
}

TEST(GlCount, TheFileBelongsToThisProgramAndListsEveryKind) {
    const CountFile file = readCounts();
    // The file names the last process that loaded the counter, so another pid means the numbers
    // are not about this program.
    EXPECT_EQ(file.pid, static_cast<long>(getpid())) << "is libglcount.so preloaded?";
    for (const Counts& c : {file.buffers, file.vertexArrays, file.textures}) {
        EXPECT_GE(c.live, 0);
        EXPECT_EQ(c.untracked, 0);
    }
}

TEST(GlCount, LiveNamesFollowEveryWayOfMakingAndDeleting) {
    for (const Kind& kind : kinds()) {
        if (!kind.available) {
            continue;
        }
        SCOPED_TRACE(kind.name);
        // Read again for each entry, since made and deleted only ever grow and earlier entries
        // have already moved them. The checks below therefore compare differences, not absolute
        // values.
        const Counts before = readCounts().*kind.counts;
        ASSERT_GE(before.live, 0);

        GLuint names[3] = {};
        kind.make(3, names);
        Counts now = readCounts().*kind.counts;
        EXPECT_EQ(now.live, before.live + 3);
        EXPECT_EQ(now.made, before.made + 3);
        // Only a lower bound holds: an earlier, higher peak stays when three more names do not
        // exceed it.
        EXPECT_GE(now.peak, before.live + 3);

        kind.drop(1, &names[1]);
        EXPECT_EQ((readCounts().*kind.counts).live, before.live + 2);

        // Deleting again, deleting 0 and deleting a name GL never gave out change nothing, as
        // in GL itself.
        const GLuint strays[3] = {names[1], 0, 0x7fff0};
        // None of the three has its bit set by now, so live stays at 2 above the start and deleted
        // at 1.
        kind.drop(3, strays);
        now = readCounts().*kind.counts;
        EXPECT_EQ(now.live, before.live + 2);
        EXPECT_EQ(now.deleted, before.deleted + 1);

        // names[1] is passed a second time here and ignored, so this call removes two names:
        // deleted goes from 1 to 3 above the start.
        kind.drop(3, names);
        now = readCounts().*kind.counts;
        EXPECT_EQ(now.live, before.live);
        EXPECT_EQ(now.deleted, before.deleted + 3);
    }
}

// A count of zero or less makes the wrappers return before they look at the names, so 12345 and
// 12346 are neither added nor removed.
TEST(GlCount, ACallThatGlRefusesCountsNothing) {
    const CountFile before = readCounts();
    GLuint names[2] = {12345, 12346}; // stale contents must not be taken for new names
    glGenBuffers(-1, names);
    glGenVertexArrays(0, names);
    glDeleteTextures(-1, names);
    // Each glGetError call clears one recorded error, so the loop runs until none is left for
    // later tests to trip over.
    while (glGetError() != GL_NO_ERROR) {
    }
    const CountFile after = readCounts();
    EXPECT_EQ(after.buffers.made, before.buffers.made);
    EXPECT_EQ(after.vertexArrays.made, before.vertexArrays.made);
    EXPECT_EQ(after.textures.deleted, before.textures.deleted);
}

// Enough names to outgrow the first bitmap, some of them freed ones that GL hands out again.
TEST(GlCount, ManyNamesAndReusedNamesAreAllLive) {
    GLuint first = 0;
    glGenBuffers(1, &first);
    glDeleteBuffers(1, &first);
    // Taken after the first name is freed, so that name is not part of the starting live count.
    const Counts before = readCounts().buffers;
    // The first bitmap holds names 0 to 4095, so 5000 names live at once cannot fit and it must
    // grow. Bits lost in growing would show up as a wrong live count after the deletion.
    std::vector<GLuint> names(5000);
    glGenBuffers(static_cast<GLsizei>(names.size()), names.data());
    Counts now = readCounts().buffers;
    EXPECT_EQ(now.live, before.live + 5000);
    EXPECT_EQ(now.untracked, 0);
    glDeleteBuffers(static_cast<GLsizei>(names.size()), names.data());
    EXPECT_EQ(readCounts().buffers.live, before.live);
}

} // namespace
