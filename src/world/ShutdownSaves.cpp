#include "world/ShutdownSaves.h"

ShutdownSaveFailures& shutdownSaveFailures() {
    static ShutdownSaveFailures failures;
    return failures;
}

void noteShutdownSaveFailure(const std::string& file, const std::string& reason, bool isChunk) {
    ShutdownSaveFailures& failures = shutdownSaveFailures();
    if (failures.chunks + failures.otherFiles == 0) {
        failures.first = file + ": " + reason;
    }
    ++(isChunk ? failures.chunks : failures.otherFiles);
}

std::string shutdownSaveSummary(const ShutdownSaveFailures& failures) {
    if (failures.chunks + failures.otherFiles == 0) {
        return "";
    }
    std::string line;
    if (failures.chunks > 0) {
        line = std::to_string(failures.chunks) +
               (failures.chunks == 1 ? " chunk could not be saved" : " chunks could not be saved");
        if (failures.otherFiles > 0) {
            line += ", nor the player file";
        }
    } else {
        line = "The player file could not be saved";
    }
    return line + "; the first failure: " + failures.first;
}
