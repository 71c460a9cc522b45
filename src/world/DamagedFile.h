#pragma once

#include <string>

// Keeps a damaged save file out of the game's way before anything writes over it, under the
// first free name of <path>.damaged, <path>.damaged.1, <path>.damaged.2 ... A regular file is
// copied (a hard link: the game replaces files by renaming, so the copy keeps the old bytes) and
// stays where it is; anything else (a directory, a device, a FIFO, a file that cannot be read)
// is moved. Returns the name it was kept under, or an empty string with the reason.
// Not for two threads at once on the same path.
std::string keepDamagedFile(const std::string& path, bool move, std::string& reason);

// "a directory", "a FIFO", "a device" ... for a file type from stat's st_mode.
std::string describeFileType(unsigned mode);
