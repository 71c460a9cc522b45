#pragma once

#include <optional>
#include <vector>

// The keys the window answers itself (the display's panels, the screenshot), as one table with a
// name and a help text per action, so the controls panel and a future key binding read the same
// entries. The player's own keys still go to the camera. Plain code, main thread.
// GLUT's special key codes, named here so the table builds and tests without GLUT.
constexpr int WINDOW_KEY_F1 = 1;
constexpr int WINDOW_KEY_F2 = 2;
constexpr int WINDOW_KEY_F3 = 3;
constexpr int WINDOW_KEY_F11 = 11;
constexpr int WINDOW_KEY_LEFT = 100;
constexpr int WINDOW_KEY_RIGHT = 102;

enum class WindowAction { QuestBook, Controls, Screenshot, Stats, PageBack, PageOn, FullScreen };

struct WindowKey {
    WindowAction action;
    bool special;        // a GLUT special key (F1, arrows) rather than a character
    int key;             // the character (lower case) or the GLUT special key code
    const char* name;    // the action's name: quest_book, controls ...
    const char* keyName; // as the controls panel shows it
    const char* help;
};

const std::vector<WindowKey>& windowKeys();

// The action of a character key (either case) or of a special key, if the table has one.
std::optional<WindowAction> windowActionForKey(unsigned char key);
std::optional<WindowAction> windowActionForSpecialKey(int key);
