#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "app/KeyBindings.h"

// What the player may set between runs. The defaults are the game as it always was. Main
// thread only.
struct Settings {
    float fov = 90.0f;             // vertical field of view, degrees
    float mouseSensitivity = 1.0f; // the drag-to-look factor
    bool invertMouse = false;      // dragging down looks up
    int viewDistance = 8;          // side of the square of loaded chunks
    bool fullscreen = false;
    int windowWidth = 800;
    int windowHeight = 600;
    KeyBindings keys;
};

// Reads settings files and --set overrides into one Settings. A setting that cannot be used
// costs one line on the report stream, naming where it came from and the key, and keeps its
// default; nothing here ever stops the game or rewrites a file.
class SettingsReader {
  public:
    explicit SettingsReader(std::ostream& report) : report(report) {}

    // Reads path; a missing file is first written with every default and what each key does.
    void readFile(const std::filesystem::path& path);
    // "key=value" from the command line.
    void applyOverride(std::string_view keyEqualsValue);
    // The settings after every file and override; key conflicts are settled here.
    Settings finish();

  private:
    std::ostream& report;
    Settings settings;
    // Where each action's key was set (empty while it has its default), and in which order.
    std::array<std::string, KEY_ACTION_COUNT> keySetAt;
    std::array<int, KEY_ACTION_COUNT> keySetOrder{};
    int keysSet = 0;

    void apply(std::string_view key, std::string_view value, const std::string& where);
    void warn(const std::string& where, std::string_view key, const std::string& problem);
};

// The text written into a missing settings file.
std::string defaultSettingsText();

// $XDG_CONFIG_HOME/orvalune/settings.conf, or ~/.config/orvalune/settings.conf.
std::filesystem::path defaultSettingsPath();
// $XDG_DATA_HOME/orvalune/world, or ~/.local/share/orvalune/world: the menu entry's world.
std::filesystem::path userWorldPath();
