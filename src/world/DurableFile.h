#pragma once

#include <cstddef>
#include <string>

// Replaces path with size bytes so that a finished call survives a crash or a power cut: the
// bytes go to path + ".tmp" (made anew, never through a link: whatever stood at that name is
// cleared first), are flushed to the disk, the temporary is renamed over path and the directory
// holding it is flushed too. A failure part-way leaves the previous file whole, removes
// the temporary and puts the system's reason into reason. Safe to call from any thread, as long
// as no two threads write the same path at once.
bool writeFileDurably(const std::string& path, const void* data, std::size_t size,
                      std::string& reason);

// Flushes the directory that holds path, so that a rename or a new name in it is on the disk.
bool syncParentDirectory(const std::string& path, std::string& reason);
