/*
 * Checks the text file that remembers which machines were assembled, and the hook that reports an
 * assembly while blocks are placed. Tests that touch the disk build an AssembledMachines from a
 * path and the catalogue's names, call load before record, and compare the bytes written with the
 * header followed by one name per line. File names are relative, so a ScratchDir is declared
 * before a path is used. The hook test needs no file: it places blocks through the fixture and
 * collects the names the handler receives.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "MachineFixture.h"
#include "ScratchDir.h"
#include "machines/AssembledMachines.h"
#include "machines/MachineCatalogue.h"

namespace fs = std::filesystem;

namespace {

// The names a file may hold; a single line outside this list makes load mark nothing at all.
std::vector<std::string> catalogueNames() {
    std::vector<std::string> names;
    for (const MachineDefinition& machine : machineCatalogue()) {
        names.push_back(machine.name);
    }
    return names;
}

// Binary mode keeps carriage returns and NUL bytes, so comparisons are byte for byte. A file that
// cannot be opened yields an empty string, not an error.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// caller loads it.
void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(AssembledMachinesFile, ReadsWhatItWroteInAssemblyOrderAcrossARestart) {
    ScratchDir dir;
    {
        AssembledMachines first(ASSEMBLED_FILE_NAME, catalogueNames());
        EXPECT_EQ(first.load(), ""); // a new world: no message, nothing marked
        EXPECT_TRUE(first.names().empty());
        std::string reason;
        ASSERT_TRUE(first.record("Rocket Assembler", reason)) << reason;
        ASSERT_TRUE(first.record("Barrel chipper", reason)) << reason;
        ASSERT_TRUE(first.record("Rocket Assembler", reason)) << reason; // again: counted once
    }
    EXPECT_EQ(contents(ASSEMBLED_FILE_NAME),
              std::string(ASSEMBLED_FILE_HEADER) + "\nRocket Assembler\nBarrel chipper\n");
    EXPECT_FALSE(fs::exists(std::string(ASSEMBLED_FILE_NAME) + ".tmp"));
    // The first object is gone by now, so whatever this one knows comes from the file. Sorting by
    // name would put Barrel chipper first; the order recorded must survive instead.
    AssembledMachines again(ASSEMBLED_FILE_NAME, catalogueNames());
    EXPECT_EQ(again.load(), "");
    EXPECT_EQ(again.names(), (std::vector<std::string>{"Rocket Assembler", "Barrel chipper"}));
    EXPECT_TRUE(again.contains("Barrel chipper"));
    EXPECT_FALSE(again.contains("Nano Fusion"));
}

TEST(AssembledMachinesFile, ToleratesWhatAnEditorLeaves) {
    const std::vector<std::string> known = catalogueNames();
    std::vector<std::string> names;
    // CRLF line ends, blank lines, comments, no final line feed, a repeat.
    EXPECT_EQ(parseAssembled("# mine\r\nNano Fusion\r\n\r\n#x\nNano Fusion\nGiga Head Builder",
                             known, names),
              "");
    EXPECT_EQ(names, (std::vector<std::string>{"Nano Fusion", "Giga Head Builder"}));
    // names still holds two entries from the parse above, so empty text has to clear the list, not
    // merely add nothing.
    EXPECT_EQ(parseAssembled("", known, names), "");
    EXPECT_TRUE(names.empty());
}

TEST(AssembledMachinesFile, ADamagedFileMarksNothingIsKeptAsideAndIsReplacedAtTheNextRecord) {
    // problem is a fragment searched for in the note. The binary row passes its length, 12,
    // because a plain C string would end at the NUL after Nano. The last row's 70000 bytes exceed
    // the 65536 limit; being all #, it would otherwise pass as one comment.
    const struct {
        const char* name;
        std::string text;
        const char* problem;
    } cases[] = {
        {"unknown name", "Barrel chipper\nBarrel chopper\n",
         "line 2: \"Barrel chopper\" names no machine"},
        {"wrong case", "barrel chipper\n", "line 1: \"barrel chipper\" names no machine"},
        {"trailing space", "Nano Fusion \n", "names no machine"},
        {"binary bytes", std::string("Nano\0Fusion\n", 12), "names no machine"},
        {"too large", std::string(70000, '#'), "is larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        write(ASSEMBLED_FILE_NAME, c.text);
        AssembledMachines machines(ASSEMBLED_FILE_NAME, catalogueNames());
        const std::string note = machines.load();
        EXPECT_NE(note.find(c.problem), std::string::npos) << note;
        EXPECT_NE(note.find("no machine is marked as assembled"), std::string::npos) << note;
        EXPECT_NE(note.find("the original is kept as machines.txt.damaged"), std::string::npos)
            << note;
        EXPECT_TRUE(machines.names().empty());
        EXPECT_EQ(contents("machines.txt.damaged"), c.text);
        std::string reason;
        // The new file holds this name alone: even the valid first line of the unknown name case
        // is not carried over.
        ASSERT_TRUE(machines.record("Nano Fusion", reason)) << reason;
        EXPECT_EQ(contents(ASSEMBLED_FILE_NAME),
                  std::string(ASSEMBLED_FILE_HEADER) + "\nNano Fusion\n");
        EXPECT_EQ(contents("machines.txt.damaged"), c.text); // the copy keeps the old bytes
    }
}

TEST(AssembledMachinesFile, AFileThatCannotBeReadIsMovedAside) {
    ScratchDir dir;
    fs::create_directory(ASSEMBLED_FILE_NAME);
    AssembledMachines machines(ASSEMBLED_FILE_NAME, catalogueNames());
    const std::string note = machines.load();
    EXPECT_NE(note.find("Could not read machines.txt (it is a directory)"), std::string::npos)
        << note;
    EXPECT_TRUE(fs::is_directory("machines.txt.damaged"));
    std::string reason;
    // With the directory renamed away, the path is free for a regular file.
    ASSERT_TRUE(machines.record("Barrel chipper", reason)) << reason;
    EXPECT_TRUE(fs::is_regular_file(ASSEMBLED_FILE_NAME));
}

TEST(AssembledMachinesFile, AFailedWriteIsReportedAndTriedAgainAtTheNextRecord) {
    ScratchDir dir;
    fs::create_directory("world");
    const std::string path = "world/machines.txt";
    AssembledMachines machines(path, catalogueNames());
    machines.load();
    ::chmod("world", 0500);
    std::string reason;
    // The directory is at 0500 here, so an ordinary user cannot create entries in it. The result
    // goes into a variable so that the rights are restored before a skip or a failed assertion
    // leaves the test.
    const bool written = machines.record("Barrel chipper", reason);
    ::chmod("world", 0700);
    if (written) {
        GTEST_SKIP() << "running as a user who writes into read-only directories";
    }
    EXPECT_FALSE(reason.empty());
    EXPECT_TRUE(machines.contains("Barrel chipper"));
    // Nothing new is assembled, but the file is still behind: the next record writes it.
    ASSERT_TRUE(machines.record("Barrel chipper", reason)) << reason;
    EXPECT_EQ(contents(path), std::string(ASSEMBLED_FILE_HEADER) + "\nBarrel chipper\n");
}

class AssemblyHookTest : public MachineTest {};

TEST_F(AssemblyHookTest, TheMatcherNamesEachMachineItAssemblesAndNothingElse) {
    loadCatalogue();
    std::vector<std::string> heard;
    // The lambda holds the local vector by reference, so it must not be called once this test has
    // returned.
    setAssemblyHandler([&heard](const std::string& name) { heard.push_back(name); });
    place({{8, 40, 8, BLOCK_BARRELS}, {8, 41, 8, BLOCK_VALVE}}); // the valve last: assembles
    place({{8, 41, 8, BLOCK_AIR}, {4, 40, 4, BLOCK_VALVE}});     // a removal, a lone trigger
    setAssemblyHandler(nullptr);
    place({{8, 41, 8, BLOCK_VALVE}}); // no handler: assembles unheard
    EXPECT_EQ(heard, (std::vector<std::string>{"Barrel chipper"}));
}

} // namespace
