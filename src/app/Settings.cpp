/*
 * Turns settings text into one Settings of checked values. Both readFile and applyOverride split
 * their input at the first equals sign and pass key and value to apply, which stores either the
 * value or the default. Later input replaces earlier input for the same setting, so the order of
 * calls decides which source wins. Key bindings need a last step: apply also records where and in
 * what order they were set, and finish uses that to settle clashes between actions, so it must
 * come after all input.
 */
#include "app/Settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "world/World.h"

namespace fs = std::filesystem;

namespace {

// Wide enough for any monitor, narrow enough that the picture still makes sense.
constexpr float MIN_FOV = 30.0f;
constexpr float MAX_FOV = 120.0f;
// apply accepts both ends of each range, and defaultSettingsText prints the same constants, so the
// written help follows when a limit changes here.
constexpr float MIN_SENSITIVITY = 0.05f;
constexpr float MAX_SENSITIVITY = 20.0f;
constexpr int MIN_WINDOW_SIDE = 160;
constexpr int MAX_WINDOW_SIDE = 16384;

// Carriage returns count as blanks, so a file with CRLF line ends reads like any other. The result
// is a view into s and is valid only as long as the text behind s.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The whole text must be one number: "90" passes, "90deg" stops before the end and is refused.
// from_chars takes a dot as the decimal point in any locale. It also accepts "nan", which has to
// be refused here because a NaN would pass the caller's range test: comparing it with either limit
// gives false.
std::optional<float> parseFloat(std::string_view text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Text left over after the number is refused, so "8.0" is not an int; neither is a value too large
// for one.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    const std::string word = lower(text);
    if (word == "true" || word == "yes" || word == "on" || word == "1") {
        return true;
    }
    if (word == "false" || word == "no" || word == "off" || word == "0") {
        return false;
    }
    return std::nullopt;
}

std::string quoted(std::string_view value) {
    std::string text;
    text.reserve(value.size() + 2);
    text.append(1, '"').append(value).append(1, '"');
    return text;
}

// Stream formatting drops trailing zeros, so 0.05f reads 0.05 in messages where std::to_string
// would give 0.050000.
std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A directory the XDG variable names, if it is set to an absolute path (relative ones are to be
// ignored), else the fallback under the home directory.
fs::path xdgDir(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        return value;
    }
    // The password entry is asked only when HOME is unset or empty; with neither, the path starts
    // at the root.
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : "/";
    }
    return fs::path(home) / fallbackUnderHome;
}

} // namespace

std::string defaultSettingsText() {
    const Settings d;
    std::ostringstream out;
    out << "# Orvalune settings. Lines are key = value; a line starting with # is a comment.\n"
           "# A key left out, or one the game cannot use, keeps its default (the game says\n"
           "# which on its standard error). The game never rewrites this file.\n"
           "\n"
           "# Vertical field of view in degrees, "
        << MIN_FOV << " to " << MAX_FOV << ".\nfov = " << d.fov
        << "\n\n# How fast dragging the mouse turns the view, " << MIN_SENSITIVITY << " to "
        << MAX_SENSITIVITY << ".\nmouse_sensitivity = " << number(d.mouseSensitivity)
        << ".0\n\n# true: dragging down looks up.\ninvert_mouse = false\n\n"
           "# Side of the square of loaded chunks (16 blocks each), an even number from "
        << World::MIN_VIEW_DISTANCE << " to " << World::MAX_VIEW_DISTANCE
        << ".\n# Larger sees farther and costs more memory and time.\nview_distance = "
        << d.viewDistance
        << "\n\n# true: start in full screen (F11 switches at any time).\n"
           "fullscreen = false\n\n# The window's size in pixels, "
        << MIN_WINDOW_SIDE << " to " << MAX_WINDOW_SIDE << ".\nwindow_width = " << d.windowWidth
        << "\nwindow_height = " << d.windowHeight
        << "\n\n# Keys: a character (letters are case-blind), space, up, down, left, right,\n"
           "# page_up, page_down, home, end, insert or f1 to f12. The actions that take\n"
           "# special keys (arrows, F keys) take only those, and the others only characters.\n";
    // An action added to keyActions gets its lines here, and its setting name in apply, without
    // further edits.
    for (const KeyAction& action : keyActions()) {
        out << "# " << action.what << "\n"
            << action.setting << " = " << keyName(action.defaultKey) << "\n";
    }
    return out.str();
}

fs::path defaultSettingsPath() {
    return xdgDir("XDG_CONFIG_HOME", ".config") / "orvalune" / "settings.conf";
}

fs::path userWorldPath() {
    return xdgDir("XDG_DATA_HOME", ".local/share") / "orvalune" / "world";
}

void SettingsReader::warn(const std::string& where, std::string_view key,
                          const std::string& problem) {
    report << where << ": " << key << ": " << problem << std::endl;
}

void SettingsReader::readFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        // The result is not checked because opening the file below fails without the directory,
        // and that is reported.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary);
        out << defaultSettingsText();
        // Closing flushes the buffer, so a full disk shows in the stream state tested next.
        out.close();
        if (!out) {
            report << path.string() << ": cannot be written; the defaults are used" << std::endl;
        }
        return;
    }
    if (fs::is_directory(status)) {
        report << path.string() << ": is a directory, not a settings file; the defaults are used"
               << std::endl;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report << path.string() << ": cannot be read; the defaults are used" << std::endl;
        return;
    }
    std::string line;
    // Blank and comment lines are counted too, so that path:12 in a report is the line an editor
    // shows as 12.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = path.string() + ":" + std::to_string(number);
        std::string_view text = trim(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        // Only the first equals sign splits the line, so the value may itself be "=".
        const auto equals = text.find('=');
        if (equals == std::string_view::npos) {
            report << where << ": " << quoted(text) << ": not a setting (key = value); ignored"
                   << std::endl;
            continue;
        }
        // Trimming comes first because it removes the blank before a lone "#", which the search
        // below would otherwise take for a comment. A value written as " # # note" becomes "# #
        // note" and then "#".
        std::string_view value = trim(text.substr(equals + 1));
        // A comment after the value needs a space before it, so that "#" stays a key.
        for (const char* mark : {" #", "\t#"}) {
            if (const auto at = value.find(mark); at != std::string_view::npos) {
                value = trim(value.substr(0, at));
            }
        }
        apply(trim(text.substr(0, equals)), value, where);
    }
    // getline also fails at the normal end of the file; bad is set only by a read error. Settings
    // applied before the error stay.
    if (in.bad()) {
        report << path.string() << ": could not be read to the end" << std::endl;
    }
}

void SettingsReader::applyOverride(std::string_view keyEqualsValue) {
    const std::string where = "--set " + std::string(keyEqualsValue);
    const auto equals = keyEqualsValue.find('=');
    if (equals == std::string_view::npos) {
        report << where << ": not key=value; ignored" << std::endl;
        return;
    }
    apply(trim(keyEqualsValue.substr(0, equals)), trim(keyEqualsValue.substr(equals + 1)), where);
}

// A refused value sets the default instead of leaving the field alone, so it also undoes a good
// value read earlier: after fov = 100, an override of fov=500 gives 90 and one warning. Setting
// names must match exactly, case included.
void SettingsReader::apply(std::string_view key, std::string_view value, const std::string& where) {
    const Settings defaults;
    const auto floatIn = [&](float& field, float low, float high, float fallback) {
        const std::optional<float> v = parseFloat(value);
        if (!v || *v < low || *v > high) {
            field = fallback;
            warn(where, key,
                 quoted(value) + " is not a number from " + number(low) + " to " + number(high) +
                     "; the default " + number(fallback) + " is used");
            return;
        }
        field = *v;
    };
    const auto intIn = [&](int& field, int low, int high, int fallback, bool even) {
        const std::optional<int> v = parseInt(value);
        if (!v || *v < low || *v > high || (even && *v % 2 != 0)) {
            field = fallback;
            warn(where, key,
                 quoted(value) + " is not " + (even ? "an even" : "a whole") + " number from " +
                     std::to_string(low) + " to " + std::to_string(high) + "; the default " +
                     std::to_string(fallback) + " is used");
            return;
        }
        field = *v;
    };
    const auto boolean = [&](bool& field, bool fallback) {
        const std::optional<bool> v = parseBool(value);
        if (!v) {
            field = fallback;
            warn(where, key,
                 quoted(value) + " is not true or false; the default " +
                     (fallback ? "true" : "false") + " is used");
            return;
        }
        field = *v;
    };

    if (key == "fov") {
        floatIn(settings.fov, MIN_FOV, MAX_FOV, defaults.fov);
    } else if (key == "mouse_sensitivity") {
        floatIn(settings.mouseSensitivity, MIN_SENSITIVITY, MAX_SENSITIVITY,
                defaults.mouseSensitivity);
    } else if (key == "invert_mouse") {
        boolean(settings.invertMouse, defaults.invertMouse);
    } else if (key == "view_distance") {
        intIn(settings.viewDistance, World::MIN_VIEW_DISTANCE, World::MAX_VIEW_DISTANCE,
              defaults.viewDistance, true);
    } else if (key == "fullscreen") {
        boolean(settings.fullscreen, defaults.fullscreen);
    } else if (key == "window_width") {
        intIn(settings.windowWidth, MIN_WINDOW_SIDE, MAX_WINDOW_SIDE, defaults.windowWidth, false);
    } else if (key == "window_height") {
        intIn(settings.windowHeight, MIN_WINDOW_SIDE, MAX_WINDOW_SIDE, defaults.windowHeight,
              false);
    } else {
        const auto& actions = keyActions();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (key != actions[i].setting) {
                continue;
            }
            const KeyCode fallback = actions[i].defaultKey;
            const std::optional<KeyCode> pressed = parseKeyName(value);
            // The kind of the default decides what an action takes: one that defaults to an F key
            // refuses w.
            if (!pressed || isSpecialKey(*pressed) != isSpecialKey(fallback)) {
                warn(where, key,
                     quoted(value) + " is not " +
                         (isSpecialKey(fallback) ? "a special key (up, f11 ...)"
                                                 : "a character key (w, space ...)") +
                         "; the default " + keyName(fallback) + " is used");
                settings.keys.bind(i, fallback);
                // An empty place marks the action as being on its default, which finish relies on.
                keySetAt[i].clear();
                return;
            }
            settings.keys.bind(i, *pressed);
            keySetAt[i] = where;
            // Setting the same action again gives it a new, later number, so it then loses a clash
            // with keys set in between.
            keySetOrder[i] = ++keysSet;
            return;
        }
        warn(where, key, "no such setting; ignored");
    }
}

Settings SettingsReader::finish() {
    // A key the player gave to one action leaves any other action that had it by default
    // without one; a key given twice goes to the first and the second keeps its default.
    const auto& actions = keyActions();
    // Only chosen keys are bound at first, so that no default can block a choice. Two actions that
    // swap their default keys therefore settle without a warning.
    KeyBindings settled;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        settled.bind(i, keySetAt[i].empty() ? NO_KEY : settings.keys.key(i));
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (keySetAt[i].empty()) {
            continue;
        }
        // Only the later of two equal choices gives way; without the order test both could lose
        // the key. Clearing its place hands the action to the loop below, which tries its default.
        for (std::size_t j = 0; j < actions.size(); ++j) {
            if (j != i && !keySetAt[j].empty() && keySetOrder[j] < keySetOrder[i] &&
                settled.key(j) == settled.key(i)) {
                warn(keySetAt[i], actions[i].setting,
                     keyName(settled.key(i)) + " is already the key of " + actions[j].setting +
                         "; the default " + keyName(actions[i].defaultKey) + " is used");
                settled.bind(i, NO_KEY);
                keySetAt[i].clear();
                break;
            }
        }
    }
    // Defaults fill in last, where still free. Say one action defaults to w, another to s, and the
    // player sets the first to s: the second finds its default taken and stays without a key, and
    // the warning names the place where the first was set.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (!keySetAt[i].empty()) {
            continue;
        }
        const KeyCode wanted = actions[i].defaultKey;
        if (const std::optional<std::size_t> holder = settled.actionOn(wanted)) {
            warn(keySetAt[*holder], actions[*holder].setting,
                 keyName(wanted) + " was the key of " + actions[i].setting +
                     ", which now has none");
            continue;
        }
        settled.bind(i, wanted);
    }
    settings.keys = settled;
    return settings;
}
