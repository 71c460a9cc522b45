/*
 * Translates between key codes, the names used in settings, the labels on screen and the actions
 * they trigger. An action is known by its index in ACTIONS, and KeyBindings holds one key per
 * index, starting from the defaults. A pressed key is looked up among the bound keys and answered
 * with the default key of the action found, so the receiver needs to know only the defaults.
 * Character and special keys share one code range and are told apart by SPECIAL_KEY_BASE.
 */
#include "app/KeyBindings.h"

#include <cctype>

namespace {

// GLUT's codes for the special keys the settings can name.
constexpr int GLUT_F1 = 1;
constexpr int GLUT_LEFT = 100;
constexpr int GLUT_UP = 101;
constexpr int GLUT_RIGHT = 102;
constexpr int GLUT_DOWN = 103;
constexpr int GLUT_PAGE_UP = 104;
constexpr int GLUT_PAGE_DOWN = 105;
constexpr int GLUT_HOME = 106;
constexpr int GLUT_END = 107;
constexpr int GLUT_INSERT = 108;

// The offset keeps special keys clear of the characters 0 to 255: left, code 100, becomes 356.
constexpr KeyCode special(int glutCode) {
    return SPECIAL_KEY_BASE + glutCode;
}

struct SpecialName {
    const char* name;
    int glutCode;
};

// Function keys are not listed, as parseKeyName() and keyName() work them out from their number.
constexpr SpecialName SPECIAL_NAMES[] = {
    {"left", GLUT_LEFT}, {"up", GLUT_UP},           {"right", GLUT_RIGHT},
    {"down", GLUT_DOWN}, {"page_up", GLUT_PAGE_UP}, {"page_down", GLUT_PAGE_DOWN},
    {"home", GLUT_HOME}, {"end", GLUT_END},         {"insert", GLUT_INSERT},
};

// The position here is the action's index everywhere else. The number of entries must equal
// KEY_ACTION_COUNT: with fewer, the rest would be filled with null names, which keyActionNamed()
// would then compare against.
constexpr std::array<KeyAction, KEY_ACTION_COUNT> ACTIONS = {{
    {"key_forward", 'w', "walk forward"},
    {"key_back", 's', "walk back"},
    {"key_left", 'a', "step left"},
    {"key_right", 'd', "step right"},
    {"key_jump", ' ', "jump (fly up in creative mode)"},
    {"key_fly_down", 'x', "fly down (creative mode)"},
    {"key_act", 'h', "break the aimed block or place the held one"},
    {"key_position", 'z', "print the position"},
    {"key_creative", 'c', "creative mode on or off"},
    {"key_clipping", 'o', "collision on or off"},
    {"key_wireframe", 'q', "wireframe on or off"},
    {"key_tool_1", '1', "creative tool 1: the air tool (breaks)"},
    {"key_tool_2", '2', "creative tool 2: valve"},
    {"key_tool_3", '3', "creative tool 3: barrels"},
    {"key_tool_4", '4', "creative tool 4: metal"},
    {"key_tool_5", '5', "creative tool 5: stone"},
    {"key_tool_6", '6', "creative tool 6: leaves"},
    {"key_tool_7", '7', "creative tool 7: wood"},
    {"key_curvature_up", special(GLUT_UP), "bend the world more"},
    {"key_curvature_down", special(GLUT_DOWN), "bend the world less"},
    {"key_quest_book", 'b', "quest book: the machines, their blocks and where to find them"},
    {"key_page_back", special(GLUT_LEFT), "quest book: page back"},
    {"key_page_on", special(GLUT_RIGHT), "quest book: page on"},
    {"key_controls", special(GLUT_F1), "the controls"},
    {"key_screenshot", special(GLUT_F1 + 1), "save a screenshot"},
    {"key_stats", special(GLUT_F1 + 2), "frame statistics on or off"},
    {"key_fullscreen", special(GLUT_F1 + 10), "full screen on or off"},
}};

// Changes only A to Z, whatever the locale; other bytes pass through.
unsigned char lowerCase(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(lowerCase(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

const std::array<KeyAction, KEY_ACTION_COUNT>& keyActions() {
    return ACTIONS;
}

bool isSpecialKey(KeyCode key) {
    return key >= SPECIAL_KEY_BASE;
}

std::optional<KeyCode> parseKeyName(std::string_view name) {
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name[0]);
        // Printable characters only: a control character cannot be written in the file anyway.
        if (std::isgraph(c) != 0) {
            return lowerCase(c);
        }
        return std::nullopt;
    }
    const std::string lower = lowerCase(name);
    if (lower == "space") {
        return ' ';
    }
    for (const SpecialName& s : SPECIAL_NAMES) {
        if (lower == s.name) {
            return special(s.glutCode);
        }
    }
    if (lower.size() >= 2 && lower[0] == 'f') {
        const std::string digits = lower.substr(1);
        // Having only digits, and at most two, keeps stoi() from throwing. A leading zero is
        // refused, so "f01" names no key. "f11" gives n = 11 and the code 256 + 11 = 267, while
        // "f13" fails the range test.
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2 &&
            digits[0] != '0') {
            const int n = std::stoi(digits);
            if (n >= 1 && n <= 12) {
                return special(GLUT_F1 + n - 1);
            }
        }
    }
    return std::nullopt;
}

// Expects a real key: keyLabel() deals with NO_KEY before it calls this.
std::string keyName(KeyCode key) {
    if (key == ' ') {
        return "space";
    }
    if (!isSpecialKey(key)) {
        return std::string(1, static_cast<char>(key));
    }
    const int code = key - SPECIAL_KEY_BASE;
    for (const SpecialName& s : SPECIAL_NAMES) {
        if (code == s.glutCode) {
            return s.name;
        }
    }
    // A special key without an entry in the table is taken for a function key: 267 leaves code 11,
    // hence "f11".
    std::string name = std::to_string(code - GLUT_F1 + 1);
    name.insert(name.begin(), 'f'); // not "f" + ...: GCC 12 warns wrongly about that at -O3
    return name;
}

std::string keyLabel(KeyCode key) {
    if (key == NO_KEY) {
        return "-";
    }
    std::string label = keyName(key);
    // One pass from left to right is enough: in "page_up" the underscore is already a blank when
    // the "u" after it is tested.
    for (std::size_t i = 0; i < label.size(); ++i) {
        // Words and letters start upper case; page_up reads "Page Up".
        if (label[i] == '_') {
            label[i] = ' ';
        } else if ((i == 0 || label[i - 1] == ' ') && label[i] >= 'a' && label[i] <= 'z') {
            label[i] = static_cast<char>(label[i] - 'a' + 'A');
        }
    }
    return label;
}

std::optional<std::size_t> keyActionNamed(std::string_view setting) {
    // The match is exact, including case, unlike that of key names.
    for (std::size_t i = 0; i < ACTIONS.size(); ++i) {
        if (setting == ACTIONS[i].setting) {
            return i;
        }
    }
    return std::nullopt;
}

KeyBindings::KeyBindings() {
    for (std::size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
        keys[i] = ACTIONS[i].defaultKey;
    }
}

std::optional<std::size_t> KeyBindings::actionOn(KeyCode key) const {
    // If two actions share a key, the one earlier in ACTIONS wins.
    for (std::size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
        if (keys[i] == key) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<unsigned char> KeyBindings::characterFor(unsigned char pressed) const {
    // The press is lowered first because parseKeyName() yields lower-case letters. With
    // key_forward moved to "i", pressing "I" finds that action and returns "w". An action whose
    // default is a special key gives nothing, as that default is no character.
    const std::optional<std::size_t> action = actionOn(lowerCase(pressed));
    if (!action || isSpecialKey(ACTIONS[*action].defaultKey)) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(ACTIONS[*action].defaultKey);
}

std::optional<int> KeyBindings::specialFor(int pressed) const {
    // The counterpart of characterFor() for special keys: the base is added for the lookup and
    // taken off the answer again, so the caller deals in plain GLUT codes at both ends.
    const std::optional<std::size_t> action = actionOn(special(pressed));
    if (!action || !isSpecialKey(ACTIONS[*action].defaultKey)) {
        return std::nullopt;
    }
    return ACTIONS[*action].defaultKey - SPECIAL_KEY_BASE;
}

KeyBindings& activeKeyBindings() {
    // Built on the first call and shared by all callers, so a bind() through this reference also
    // shows in the key texts of the panels.
    static KeyBindings bindings;
    return bindings;
}
