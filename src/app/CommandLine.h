#pragma once

#include <optional>
#include <string>
#include <vector>

// The game's command line. Pure: any thread.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool userWorld = false;            // --user-world: the world under $XDG_DATA_HOME
    std::optional<std::string> world;  // --world DIR
    std::optional<std::string> config; // --config FILE
    std::vector<std::string> sets;     // --set key=value, in order
    std::string error;                 // one line; empty when the line was understood
};

// Options take their value as the next word or after "=" (--world=DIR).
CommandLine parseCommandLine(int argc, const char* const* argv);

// The usage, the controls and where the files live, for --help.
std::string usageText(const std::string& program);
