#pragma once

#include <cstddef>
#include <ostream>

// What the soak counted. Every "mismatch" field must end at zero.
struct SoakFigures {
    int cycles = 0;          // walks out and back that dropped and then restored the home square
    std::size_t unloads = 0; // chunks the world dropped (and saved) behind the seer
    std::size_t firstBuilds = 0; // hand-overs of chunks never seen before
    std::size_t reloads = 0;     // hand-overs of chunks the soak had seen before
    std::size_t edits = 0;
    std::size_t machinesAssembled = 0; // as the game announced them
    std::size_t machineWrites = 0;     // cells a machine changed in answer to an edit
    std::size_t recoveredInMemory = 0;
    std::size_t recoveredFromFiles = 0;
    std::size_t autosaved = 0;             // changed chunks handed to the writer while loaded
    std::size_t builtFromPendingSaves = 0; // reloads whose bytes had not reached the disk yet

    // A chunk with a record came back different: regenerated, or its file lost an edit.
    std::size_t handOverMismatches = 0;
    // A chunk with a record came back while neither its file nor a pending save of it existed,
    // or one without a record came with a file.
    std::size_t fileExistenceMismatches = 0;
    std::size_t homeNotDropped = 0; // the seer stood far away and a home chunk stayed loaded
    std::size_t homeNotRestored = 0;
    std::size_t loadedCellMismatches = 0; // at the end, before the world is destroyed
    std::size_t savedCellMismatches = 0;  // in the files, after the world is destroyed
    std::size_t missingFiles = 0;

    std::size_t mismatches() const {
        return handOverMismatches + fileExistenceMismatches + homeNotDropped + homeNotRestored +
               loadedCellMismatches + savedCellMismatches + missingFiles;
    }
};

inline std::ostream& operator<<(std::ostream& out, const SoakFigures& f) {
    return out << "unload/reload cycles: " << f.cycles << "\n"
               << "chunks unloaded: " << f.unloads << ", built fresh: " << f.firstBuilds
               << ", reloaded: " << f.reloads << " (" << f.builtFromPendingSaves
               << " from saves still on their way to the disk)\n"
               << "changed chunks autosaved: " << f.autosaved << "\n"
               << "edits made: " << f.edits << " (machines assembled: " << f.machinesAssembled
               << ", cells they changed: " << f.machineWrites << ")\n"
               << "edits recovered: " << f.recoveredFromFiles << " of " << f.edits
               << " from the files, " << f.recoveredInMemory << " in loaded chunks\n"
               << "mismatches: " << f.mismatches() << " (hand-over " << f.handOverMismatches
               << ", file existence " << f.fileExistenceMismatches << ", home kept "
               << f.homeNotDropped << ", home missing " << f.homeNotRestored << ", loaded cells "
               << f.loadedCellMismatches << ", saved cells " << f.savedCellMismatches
               << ", missing files " << f.missingFiles << ")\n";
}
