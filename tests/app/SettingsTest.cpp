/*
 * Checks how the player's settings are put together from a file and from command line overrides,
 * and how the command line itself is parsed. Text goes into a SettingsReader through readFile,
 * then through applyOverride, and finish hands back the Settings, while complaints go to the
 * stream given at construction. A bad value costs one complaint and falls back to the default, so
 * the tests compare both the values and the exact wording. Tests that touch files make a
 * ScratchDir first and then use relative paths. The path tests change environment variables, which
 * are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ScratchDir.h"
#include "app/CommandLine.h"
#include "app/KeyBindings.h"
#include "app/Settings.h"
#include "app/WindowKeys.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the line ends as they are on disk, so comparisons are byte for byte. A file
// that cannot be opened gives an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one reading gives: the settings and the complaints made on the way to them.
struct Read {
    Settings settings;
    std::string report;
};

// The unnamed ofstream closes at the end of its statement, so the text is on disk before the
// reader opens the file. Braces evaluate from left to right, so the report is taken after finish
// and includes whatever finish adds to it.
Read readText(const std::string& text) {
    std::ofstream("settings.conf", std::ios::binary) << text;
    std::ostringstream report;
    SettingsReader reader(report);
    reader.readFile("settings.conf");
    return {reader.finish(), report.str()};
}

// Bindings are looked up by index in keyActions(), and this finds the index from the setting's
// name. An unknown name fails the test but still returns 0, a real action, so later messages of
// that test may speak of the wrong key.
std::size_t action(const char* setting) {
    for (std::size_t i = 0; i < keyActions().size(); ++i) {
        if (std::string(keyActions()[i].setting) == setting) {
            return i;
        }
    }
    ADD_FAILURE() << "no action " << setting;
    return 0;
}

// The plain values are written out by hand, so changing a default in the program fails here until
// this list is changed too. The keys are compared with the table instead.
void expectDefaults(const Settings& s) {
    EXPECT_EQ(s.fov, 90.0f);
    EXPECT_EQ(s.mouseSensitivity, 1.0f);
    EXPECT_FALSE(s.invertMouse);
    EXPECT_EQ(s.viewDistance, 8);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.windowWidth, 800);
    EXPECT_EQ(s.windowHeight, 600);
    for (std::size_t i = 0; i < keyActions().size(); ++i) {
        EXPECT_EQ(s.keys.key(i), keyActions()[i].defaultKey) << keyActions()[i].setting;
    }
}

TEST(Settings, AMissingFileIsWrittenWithEveryDefaultAndReadsBackAsToday) {
    ScratchDir scratch;
    // Neither folder is made by the test, so readFile has to create both before it can write the
    // file.
    const fs::path path = fs::path("config") / "orvalune" / "settings.conf";
    std::ostringstream report;
    SettingsReader first(report);
    first.readFile(path);
    expectDefaults(first.finish());
    ASSERT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(readAll(path), defaultSettingsText());

    // Every key is in the file, each after a comment, and reading it back changes nothing and
    // leaves the file as it was.
    const std::string written = readAll(path);
    // The newline on each side makes this a match of a whole line: "fov = 900" or a setting that
    // is commented out would not pass.
    for (const char* key :
         {"fov = 90", "mouse_sensitivity = 1.0", "invert_mouse = false", "view_distance = 8",
          "fullscreen = false", "window_width = 800", "window_height = 600", "key_jump = space",
          "key_forward = w", "key_curvature_up = up", "key_fullscreen = f11"}) {
        EXPECT_NE(written.find(std::string("\n") + key + "\n"), std::string::npos) << key;
    }
    SettingsReader second(report);
    second.readFile(path);
    expectDefaults(second.finish());
    // Both readers write to this one stream, so it also shows that creating a missing file is not
    // reported as a problem.
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(readAll(path), written);
}

TEST(Settings, EveryKeyCanBeSetAndCrlfLinesAndCommentsAreUnderstood) {
    ScratchDir scratch;
    // The lines differ in form on purpose: spaces around the equals sign or none, a comment after
    // a value, capitals, yes for true. The # after key_jump is the key itself and not the start of
    // a comment, while the one after 2.5 does start a comment.
    const Read r = readText("# mine\r\n"
                            "fov = 70.5\r\n"
                            "  mouse_sensitivity=2.5   # faster\r\n"
                            "invert_mouse = TRUE\r\n"
                            "view_distance = 32\r\n"
                            "fullscreen = yes\r\n"
                            "window_width = 1280\r\n"
                            "window_height = 479\r\n"
                            "key_forward = I\r\n"
                            "key_jump = #\r\n"
                            "key_fullscreen = F5\r\n"
                            "\r\n");
    EXPECT_EQ(r.report, "");
    // 70.5 and 2.5 have exact binary forms, so comparing floats with == is sound here.
    EXPECT_EQ(r.settings.fov, 70.5f);
    EXPECT_EQ(r.settings.mouseSensitivity, 2.5f);
    EXPECT_TRUE(r.settings.invertMouse);
    EXPECT_EQ(r.settings.viewDistance, 32);
    EXPECT_TRUE(r.settings.fullscreen);
    EXPECT_EQ(r.settings.windowWidth, 1280);
    EXPECT_EQ(r.settings.windowHeight, 479);
    EXPECT_EQ(r.settings.keys.key(action("key_forward")), 'i');
    EXPECT_EQ(r.settings.keys.key(action("key_jump")), '#');
    EXPECT_EQ(r.settings.keys.key(action("key_fullscreen")), SPECIAL_KEY_BASE + 5);
}

TEST(Settings, EachUnusableLineCostsOneLineNamingFileLineAndKeyAndKeepsTheDefault) {
    ScratchDir scratch;
    struct Case {
        const char* line;
        const char* reportStart; // after "settings.conf:2: "
    };
    // Values sit close to the limits where they can: 29.9 and 121 around 30 to 120, 2 and 34
    // around 4 to 32. "nan" matters because it compares false with both limits, so a plain
    // below-or-above test would let it in. 99999999999 does not fit in a 32-bit int. The key cases
    // give a special key to a character action and the reverse.
    const Case cases[] = {
        {"fov = wide", "fov: \"wide\" is not a number from 30 to 120; the default 90 is used"},
        {"fov = 121", "fov: \"121\" is not a number"},
        {"fov = 29.9", "fov: \"29.9\" is not a number"},
        {"fov = nan", "fov: \"nan\" is not a number"},
        {"fov = 90 degrees", "fov: \"90 degrees\" is not a number"},
        {"mouse_sensitivity = 0", "mouse_sensitivity: \"0\" is not a number"},
        {"invert_mouse = maybe", "invert_mouse: \"maybe\" is not true or false; the default"},
        {"view_distance = 9", "view_distance: \"9\" is not an even number from 4 to 32"},
        {"view_distance = 2", "view_distance: \"2\" is not an even number"},
        {"view_distance = 34", "view_distance: \"34\" is not an even number"},
        {"view_distance = 12.0", "view_distance: \"12.0\" is not an even number"},
        {"view_distance = 99999999999", "view_distance: \"99999999999\" is not an even"},
        {"fullscreen =", "fullscreen: \"\" is not true or false"},
        {"window_width = -800", "window_width: \"-800\" is not a whole number"},
        {"window_height = 100000", "window_height: \"100000\" is not a whole number"},
        {"key_jump = jump", "key_jump: \"jump\" is not a character key (w, space ...); the "
                            "default space is used"},
        {"key_jump = f5", "key_jump: \"f5\" is not a character key"},
        {"key_stats = x", "key_stats: \"x\" is not a special key (up, f11 ...); the default f3"},
        {"key_stats = f13", "key_stats: \"f13\" is not a special key"},
        {"colour = blue", "colour: no such setting; ignored"},
        {"just words", "\"just words\": not a setting (key = value); ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Read r = readText(std::string("fov = 100\n") + c.line + "\n");
        EXPECT_TRUE(r.report.starts_with(std::string("settings.conf:2: ") + c.reportStart))
            << r.report;
        // The first newline must also be the last character, so a second complaint about the same
        // line fails.
        EXPECT_EQ(r.report.find('\n'), r.report.size() - 1) << "one line: " << r.report;
        Settings expected;
        expected.fov = std::string(c.line).starts_with("fov") ? 90.0f : 100.0f;
        EXPECT_EQ(r.settings.fov, expected.fov);
        EXPECT_EQ(r.settings.viewDistance, 8);
        EXPECT_EQ(r.settings.invertMouse, false);
        EXPECT_EQ(r.settings.keys.key(action("key_jump")), ' ');
        EXPECT_EQ(r.settings.keys.key(action("key_stats")), SPECIAL_KEY_BASE + 3);
    }
}

TEST(Settings, AFileThatIsADirectoryOrUnreadableLeavesEveryDefaultAndIsNotReplaced) {
    ScratchDir scratch;
    fs::create_directory("settings.conf");
    std::ostringstream report;
    SettingsReader reader(report);
    reader.readFile("settings.conf");
    expectDefaults(reader.finish());
    EXPECT_EQ(report.str(),
              "settings.conf: is a directory, not a settings file; the defaults are used\n");
    // The directory must still be there, since a file written in its place could destroy what the
    // player keeps in it.
    EXPECT_TRUE(fs::is_directory("settings.conf"));

    // Where the file cannot be written either, the game still starts on its defaults.
    fs::create_directory("locked");
    // Without write permission on the folder, no file can be created in it, though it can still be
    // entered and listed.
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
    std::ostringstream lockedReport;
    SettingsReader locked(lockedReport);
    locked.readFile("locked/settings.conf");
    expectDefaults(locked.finish());
    if (!fs::exists("locked/settings.conf")) { // root may write anyway
        EXPECT_EQ(lockedReport.str(),
                  "locked/settings.conf: cannot be written; the defaults are used\n");
    }
}

TEST(Settings, AKeyGivenToAnotherActionTakesItAwayFromTheActionThatHadItByDefault) {
    ScratchDir scratch;
    // z moves to p; w goes to jump, so walking forward has no key any more; a key named twice
    // goes to the first action, the second keeps its default.
    const Read r = readText("key_position = p\nkey_jump = w\nkey_act = p\n");
    // characterFor takes the key pressed and gives the default character of the action now bound
    // to it. A press of p therefore arrives as z, and w as a space, so code that knows only the
    // default keys goes on working.
    const KeyBindings& keys = r.settings.keys;
    EXPECT_EQ(keys.characterFor('p'), 'z');
    EXPECT_EQ(keys.characterFor('P'), 'z');
    EXPECT_EQ(keys.characterFor('z'), std::nullopt);
    EXPECT_EQ(keys.characterFor('w'), ' ');
    // Jump has moved to w and no other action took the space bar, so pressing it gives nothing.
    EXPECT_EQ(keys.characterFor(' '), std::nullopt);
    EXPECT_EQ(keys.key(action("key_forward")), NO_KEY);
    EXPECT_EQ(keys.characterFor('h'), 'h');
    EXPECT_EQ(keys.specialFor(11), 11); // F11 untouched
    EXPECT_EQ(keys.specialFor(5), std::nullopt);
    EXPECT_EQ(r.report, "settings.conf:3: key_act: p is already the key of key_position; the "
                        "default h is used\n"
                        "settings.conf:2: key_jump: w was the key of key_forward, which now "
                        "has none\n");
}

TEST(KeyBindings, EveryKeyOfTheWindowHasASettingOfItsNameWithItsKey) {
    for (const WindowKey& k : windowKeys()) {
        // A window key's setting is its table name with "key_" in front. Special keys are stored
        // with SPECIAL_KEY_BASE added, so one int can hold either kind: code 11 becomes
        // SPECIAL_KEY_BASE + 11 and cannot be taken for character 11.
        const std::size_t i = action((std::string("key_") + k.name).c_str());
        EXPECT_EQ(keyActions()[i].defaultKey, k.special ? SPECIAL_KEY_BASE + k.key : k.key)
            << k.name;
    }
}

TEST(Settings, OverridesFromTheCommandLineComeAfterTheFile) {
    ScratchDir scratch;
    std::ofstream("settings.conf") << "fov = 100\nview_distance = 16\n";
    std::ostringstream report;
    SettingsReader reader(report);
    reader.readFile("settings.conf");
    // Overrides come after readFile and before finish. The 12 replaces the file's 16, but the
    // refused 500 gives the default 90 and not the file's 100. The complaint names the option
    // where a file complaint names file and line.
    reader.applyOverride("view_distance=12");
    reader.applyOverride("fov=500");
    const Settings s = reader.finish();
    EXPECT_EQ(s.viewDistance, 12);
    EXPECT_EQ(s.fov, 90.0f);
    EXPECT_EQ(report.str(), "--set fov=500: fov: \"500\" is not a number from 30 to 120; the "
                            "default 90 is used\n");
}

TEST(Settings, TheFilesLiveUnderTheXdgDirectoriesOrTheHomeFolder) {
    // A null value removes the variable, which is not the same as setting it to an empty string.
    // The 1 lets setenv replace a value that is already there.
    const auto set = [](const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    // Copied into a string at once, because the pointer getenv returns may no longer hold after
    // the environment is changed.
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    set("HOME", "/home/player");
    set("XDG_CONFIG_HOME", "/cfg");
    set("XDG_DATA_HOME", "/data");
    EXPECT_EQ(defaultSettingsPath(), "/cfg/orvalune/settings.conf");
    EXPECT_EQ(userWorldPath(), "/data/orvalune/world");
    // Unset, or relative (which the XDG rules say to ignore): under the home folder.
    set("XDG_CONFIG_HOME", nullptr);
    set("XDG_DATA_HOME", "relative");
    // With no usable XDG value, each path gets its own folder under home: .config for settings and
    // .local/share for worlds.
    EXPECT_EQ(defaultSettingsPath(), "/home/player/.config/orvalune/settings.conf");
    EXPECT_EQ(userWorldPath(), "/home/player/.local/share/orvalune/world");
    set("HOME", home.c_str());
    set("XDG_DATA_HOME", nullptr);
}

TEST(CommandLine, OptionsTheirValuesAndEveryMistake) {
    // Puts the program name in front, as the system does, so the words start at index 1. The list
    // has no closing null pointer, so the parser has to stop by the count.
    const auto parse = [](const std::vector<const char*>& words) {
        std::vector<const char*> argv{"orvalune"};
        argv.insert(argv.end(), words.begin(), words.end());
        return parseCommandLine(static_cast<int>(argv.size()), argv.data());
    };
    // Values are given both as the next word and after an equals sign. "--set=key_jump=j" is split
    // at the first equals sign only, which leaves "key_jump=j" whole, and repeated --set options
    // are kept in the order given.
    const CommandLine full = parse({"--world", "w", "--config=c.conf", "--set", "fov=70",
                                    "--set=key_jump=j", "--help", "--version"});
    EXPECT_EQ(full.error, "");
    EXPECT_EQ(full.world, "w");
    EXPECT_EQ(full.config, "c.conf");
    EXPECT_EQ(full.sets, (std::vector<std::string>{"fov=70", "key_jump=j"}));
    EXPECT_TRUE(full.help);
    EXPECT_TRUE(full.version);
    EXPECT_EQ(parse({}).error, "");
    // A world not named is an empty optional, so the caller can tell it from one that was given.
    EXPECT_FALSE(parse({}).world.has_value());

    // An option is not swallowed as the value of the one before it: "--world --help" complains
    // about --world. A bare word is refused like an unknown option, so a forgotten --world does
    // not pass unnoticed.
    const std::pair<std::vector<const char*>, const char*> mistakes[] = {
        {{"--fly"}, "unknown option --fly"},
        {{"-geometry", "10x10"}, "unknown option -geometry"},
        {{"world"}, "unknown option world"},
        {{"--world"}, "option --world needs a value"},
        {{"--world", "--help"}, "option --world needs a value"},
        {{"--config"}, "option --config needs a value"},
        {{"--set", "fov"}, "option --set needs key=value, not fov"},
        {{"--help=yes"}, "option --help takes no value"},
        {{"--world", "a", "--user-world"}, "--world and --user-world name two worlds; give one"},
    };
    for (const auto& [words, error] : mistakes) {
        EXPECT_EQ(parse(words).error, error);
    }
}

TEST(CommandLine, TheUsageNamesEveryOptionEveryKeyAndTheSettingsFile) {
    const std::string usage = usageText("orvalune");
    for (const char* option : {"--world DIR", "--user-world", "--config FILE", "--set KEY=VALUE",
                               "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    for (const KeyAction& a : keyActions()) {
        // The spaces around the key name keep a one-letter key such as w from matching inside some
        // other word of the text.
        EXPECT_NE(usage.find("  " + keyName(a.defaultKey) + " "), std::string::npos) << a.setting;
    }
    // The path depends on the environment, so it is asked for again here instead of written out.
    // The test then passes on any machine.
    EXPECT_NE(usage.find(defaultSettingsPath().string()), std::string::npos);
}

} // namespace
