#pragma once

#include <string>
#include <vector>

// What the saves of the final shutdown could not write, for the exit status and its summary
// line. Main thread only.
struct ShutdownSaveFailures {
    int changedChunks = 0;   // chunks whose last edits are lost
    int unchangedChunks = 0; // chunks whose file only misses the terrain generated this run
    std::vector<std::string> otherFiles;
    std::string first; // "<file>: <reason>" of the first failure noted

    int count() const { return changedChunks + unchangedChunks + int(otherFiles.size()); }
    bool failed(const std::string& file) const;
};

enum class SavedFileKind { ChangedChunk, UnchangedChunk, OtherFile };

ShutdownSaveFailures& shutdownSaveFailures();
void noteShutdownSaveFailure(const std::string& file, const std::string& reason,
                             SavedFileKind kind);
// One line, e.g. "1 changed chunk could not be saved (your last edits in it are lost), nor 55
// unchanged ones; the first failure: saves/18_18.chunk: No space left on device"; empty when
// nothing failed.
std::string shutdownSaveSummary(const ShutdownSaveFailures& failures);
