#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Which machines have been assembled in this world, kept in a small text file beside the player
// file so the quest book can mark them after a restart: a comment line, then one machine name a
// line, in the order they were first assembled. Main thread only.

constexpr char ASSEMBLED_FILE_NAME[] = "machines.txt";
constexpr char ASSEMBLED_FILE_HEADER[] = "# Machines assembled in this world, one a line";

// The names of text, each checked against known; returns the first problem (naming its line)
// or an empty string. Blank lines and lines starting with '#' are skipped; a repeated name
// counts once. On a problem, names is left empty: a damaged file marks nothing.
std::string parseAssembled(std::string_view text, const std::vector<std::string>& known,
                           std::vector<std::string>& names);
std::string formatAssembled(const std::vector<std::string>& names);

class AssembledMachines {
  public:
    // The file at path, beside the player file. known: the catalogue's machine names.
    AssembledMachines(std::string path, std::vector<std::string> known);

    // Reads the file. Missing: nothing is assembled. Unreadable or damaged: nothing is marked
    // and the file is kept aside as <file>.damaged (moved if it is no regular file, else copied,
    // and replaced at the next record). Returns the line to tell the player when the file is
    // damaged, empty when it was read whole or is missing.
    std::string load();
    bool contains(const std::string& name) const;
    const std::vector<std::string>& names() const { return assembled; }
    // Adds name, if new, and writes the file durably. False with the reason when the write
    // failed; the name is still counted for this run and the write is tried again at the next.
    bool record(const std::string& name, std::string& reason);

  private:
    std::string path;
    std::vector<std::string> known;
    std::vector<std::string> assembled;
    bool written = true; // the file holds every name in assembled
};

// The assembly hook: the matcher reports each machine it assembles by name. Main thread only.
using AssemblyHandler = std::function<void(const std::string& machine)>;
void setAssemblyHandler(AssemblyHandler handler);
// Hands the name to the installed handler; nothing while none is installed.
void noteAssembled(const std::string& machine);
