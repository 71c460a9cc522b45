#pragma once

#include <string>

// Clears the name path of whatever stands there, never following it: a file, a FIFO, a link (not
// what it points to) or an empty directory is removed; a directory that is not empty is moved
// aside under a .damaged name (world/DamagedFile.h) with one line on standard error. Nothing
// there is fine. Returns false with the system's reason when the name could not be cleared.
bool clearLeftover(const std::string& path, std::string& reason);

// Clears every *.tmp in dir, whatever its type: temporaries of saves that never reached their
// rename. A missing dir is fine; other failures are reported on standard error.
void removeLeftoverTemporaries(const std::string& dir);
