#pragma once

#include <string>

// What the saves of the final shutdown could not write, for the exit status and its summary
// line. Main thread only.
struct ShutdownSaveFailures {
    int chunks = 0;
    int otherFiles = 0;
    std::string first; // "<file>: <reason>" of the first failure
};

ShutdownSaveFailures& shutdownSaveFailures();
void noteShutdownSaveFailure(const std::string& file, const std::string& reason, bool isChunk);
// One line, e.g. "2 chunks could not be saved; the first: saves/0_0.chunk: Permission denied";
// empty when nothing failed.
std::string shutdownSaveSummary(const ShutdownSaveFailures& failures);
