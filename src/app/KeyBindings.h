#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Which key does what. Every action has today's key as its default; the player's settings may
// move it to another key. The window hands the characters the action's default key, so the
// characters keep reacting to the keys they always knew. Main thread only.

// A key as the settings name it: a character (0-255) or a GLUT special key (SPECIAL_KEY_BASE +
// its code).
using KeyCode = int;
constexpr KeyCode SPECIAL_KEY_BASE = 256;
constexpr KeyCode NO_KEY = -1;

constexpr std::size_t KEY_ACTION_COUNT = 27;

struct KeyAction {
    const char* setting; // the settings key, "key_" and the action's name
    KeyCode defaultKey;
    const char* what; // for the settings file's comment
};

// Every keyboard action, in the order the settings file lists them.
const std::array<KeyAction, KEY_ACTION_COUNT>& keyActions();

// "w", "space", "up", "f11" ...: the key a settings value names, if any. Letters are case-blind.
std::optional<KeyCode> parseKeyName(std::string_view name);
std::string keyName(KeyCode key);
// As the display's panels show a key: "W", "Space", "Up", "F11"; "-" for none.
std::string keyLabel(KeyCode key);
bool isSpecialKey(KeyCode key);
// The action of a settings key ("key_jump"), if there is one.
std::optional<std::size_t> keyActionNamed(std::string_view setting);

class KeyBindings {
  public:
    KeyBindings(); // every action on its default key

    KeyCode key(std::size_t action) const { return keys[action]; }
    void bind(std::size_t action, KeyCode key) { keys[action] = key; }
    // The action on key, or nothing.
    std::optional<std::size_t> actionOn(KeyCode key) const;

    // The key the characters know for what the pressed key does; nothing for a key that does
    // nothing. Letters are case-blind, as the player's own keys are.
    std::optional<unsigned char> characterFor(unsigned char pressed) const;
    std::optional<int> specialFor(int pressed) const;

  private:
    std::array<KeyCode, KEY_ACTION_COUNT> keys;
};

// The bindings in use; the window routes every key through them.
KeyBindings& activeKeyBindings();
