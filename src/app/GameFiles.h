#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

// Where the game's files come from and go to on this run. Main thread only, at start-up.

// The directories the assets may come from, in the order they are tried: the working
// directory's src/imports; the source tree's, if the game runs from the build tree it was
// built in (an installed copy must not depend on a developer's checkout); share/orvalune beside
// the program's bin/.
std::vector<std::filesystem::path> assetDirCandidates(const std::filesystem::path& program,
                                                      const std::filesystem::path& sourceTree,
                                                      const std::filesystem::path& buildTree);
// The running program's own file.
std::filesystem::path runningProgram();
// Creates dir if needed and makes it the working directory, where saves/, playerdata.txt and
// screenshots/ are kept. On failure says why in one line and returns false.
bool enterWorldDir(const std::filesystem::path& dir, std::ostream& report);
