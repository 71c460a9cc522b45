/*
 * Turns the arguments into a CommandLine and builds the help text. Parsing neither prints nor
 * exits: the first problem is put into the error field and ends the loop, and the caller decides
 * what to do. The help text takes its paths and key list from the settings and key bindings, so
 * these follow changes there.
 */
#include "app/CommandLine.h"

#include <string_view>

#include "app/KeyBindings.h"
#include "app/Settings.h"

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc && line.error.empty(); ++i) {
        std::string_view word = argv[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only, so "--set=key=1" becomes the option "--set" with
        // the value "key=1". Words without the two dashes stay whole.
        if (const auto equals = word.find('='); word.starts_with("--") && equals != word.npos) {
            inlineValue = std::string(word.substr(equals + 1));
            word = word.substr(0, equals);
        }
        // Fetches the current option's value, from after the equals sign if there was one, even if
        // empty, else from the next argument. Call it at most once per option, since it may move
        // i.
        const auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) {
                return inlineValue;
            }
            // An option where the value should be means the value was left out.
            if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
                // Advancing i here keeps the loop from reading the value as an option of its own.
                return std::string(argv[++i]);
            }
            line.error = "option " + std::string(word) + " needs a value";
            return std::nullopt;
        };
        // Switches take no value, so "--help=yes" is an error, though the field is still set;
        // check error before the fields.
        const auto flag = [&](bool& field) {
            if (inlineValue) {
                line.error = "option " + std::string(word) + " takes no value";
            }
            field = true;
        };
        if (word == "--help" || word == "-h") {
            flag(line.help);
        } else if (word == "--version") {
            flag(line.version);
        } else if (word == "--user-world") {
            flag(line.userWorld);
        } else if (word == "--world") {
            // A repeated option replaces the earlier value, whereas each --set adds to the list.
            line.world = value();
        } else if (word == "--config") {
            line.config = value();
        } else if (word == "--set") {
            if (const std::optional<std::string> set = value()) {
                // Only the presence of an equals sign is checked here, not whether the key exists.
                if (set->find('=') == std::string::npos) {
                    line.error = "option --set needs key=value, not " + *set;
                }
                line.sets.push_back(*set);
            }
        } else {
            line.error = "unknown option " + std::string(word);
        }
    }
    // Tested after the loop so that the order of the two options does not matter, and only without
    // an earlier error, so that the first message stands.
    if (line.error.empty() && line.world && line.userWorld) {
        line.error = "--world and --user-world name two worlds; give one";
    }
    return line;
}

std::string usageText(const std::string& program) {
    std::string text = "Usage: " + program +
                       " [options]\n"
                       "\n"
                       "Orvalune, a voxel sandbox under a black hole.\n"
                       "\n"
                       "Options:\n"
                       "  --world DIR       keep saves/, playerdata.txt and screenshots/ in DIR\n"
                       "                    (created if missing; default: the working directory)\n"
                       "  --user-world      the same with DIR = " +
                       userWorldPath().string() +
                       "\n"
                       "  --config FILE     read FILE instead of the settings file\n"
                       "  --set KEY=VALUE   override one setting for this run (may repeat)\n"
                       "  --help            print this text and exit\n"
                       "  --version         print the version and exit\n"
                       "\n"
                       "Controls (the settings file can move any of them):\n";
    for (const KeyAction& action : keyActions()) {
        std::string name = keyName(action.defaultKey);
        // Pads the name to eight columns, in line with "drag" and "wheel" below. The max keeps a
        // longer name whole, as resize would otherwise cut it: "H" gains seven spaces, a
        // ten-letter name none.
        name.resize(std::max<std::size_t>(name.size(), 8), ' ');
        text += "  " + name + "  " + action.what + "\n";
    }
    text += "  drag      look around (hold a mouse button)\n"
            "  wheel     walk faster or slower\n"
            "\n"
            "Files:\n"
            "  settings  " +
            defaultSettingsPath().string() +
            "\n"
            "            (written with every default when missing; never rewritten)\n"
            "  world     saves/, playerdata.txt and screenshots/ under the world directory\n";
    return text;
}
