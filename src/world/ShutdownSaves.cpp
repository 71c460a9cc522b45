/*
 * Gathers the failures of the closing saves in one tally for the whole process and words them as a
 * single line. Each failure is noted under its kind as it becomes known, so the summary is
 * complete only after the last note.
 */
#include "world/ShutdownSaves.h"

#include <algorithm>

namespace {

std::string chunks(int n, const char* kind) {
    return std::to_string(n) + " " + kind + (n == 1 ? " chunk" : " chunks");
}

} // namespace

// Looks through otherFiles alone: chunks are merely counted, so a chunk's path gives false here.
bool ShutdownSaveFailures::failed(const std::string& file) const {
    return std::find(otherFiles.begin(), otherFiles.end(), file) != otherFiles.end();
}

ShutdownSaveFailures& shutdownSaveFailures() {
    static ShutdownSaveFailures failures;
    return failures;
}

void noteShutdownSaveFailure(const std::string& file, const std::string& reason,
                             SavedFileKind kind) {
    ShutdownSaveFailures& failures = shutdownSaveFailures();
    // Tested before the switch counts this failure; afterwards the count would no longer be 0, and
    // first would stay empty.
    if (failures.count() == 0) {
        failures.first = file + ": " + reason;
    }
    switch (kind) {
    case SavedFileKind::ChangedChunk:
        ++failures.changedChunks;
        break;
    case SavedFileKind::UnchangedChunk:
        ++failures.unchangedChunks;
        break;
    case SavedFileKind::OtherFile:
        failures.otherFiles.push_back(file);
        break;
    }
}

std::string shutdownSaveSummary(const ShutdownSaveFailures& failures) {
    if (failures.count() == 0) {
        return "";
    }
    // The work lost comes first: an unchanged chunk holds none of the player's edits.
    std::string line;
    const int changed = failures.changedChunks;
    const int unchanged = failures.unchangedChunks;
    if (changed > 0) {
        line = chunks(changed, "changed") + " could not be saved (your last edits in " +
               (changed == 1 ? "it" : "them") + " are lost)";
        if (unchanged > 0) {
            line += ", nor " + std::to_string(unchanged) +
                    (unchanged == 1 ? " unchanged one" : " unchanged ones");
        }
    } else if (unchanged > 0) {
        line = chunks(unchanged, "unchanged") + " could not be saved";
    }
    // Two unchanged chunks and a player file give "2 unchanged chunks could not be saved, nor the
    // player file"; the clause appears once however many names are listed.
    if (!failures.otherFiles.empty()) {
        line += line.empty() ? "The player file could not be saved" : ", nor the player file";
    }
    return line + "; the first failure: " + failures.first;
}
