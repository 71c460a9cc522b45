/*
 * Turns a key press into one of the window's own actions by searching a single static table, which
 * is also handed out whole to code that lists the keys. Both lookups go through find and differ in
 * the flag they pass; an empty result means the table has no such key.
 */
#include "app/WindowKeys.h"

#include <algorithm>

namespace {

// Flag and code must both match, because the two ranges overlap: 'd' is 100 in ASCII, the same
// number as WINDOW_KEY_LEFT, and would otherwise turn a page.
std::optional<WindowAction> find(bool special, int key) {
    const std::vector<WindowKey>& keys = windowKeys();
    const auto it = std::ranges::find_if(
        keys, [&](const WindowKey& k) { return k.special == special && k.key == key; });
    return it != keys.end() ? std::optional(it->action) : std::nullopt;
}

} // namespace

const std::vector<WindowKey>& windowKeys() {
    static const std::vector<WindowKey> keys = {
        {WindowAction::QuestBook, false, 'b', "quest_book", "B",
         "quest book: the machines, their blocks and where to find them"},
        {WindowAction::PageBack, true, WINDOW_KEY_LEFT, "page_back", "Left",
         "quest book: page back"},
        {WindowAction::PageOn, true, WINDOW_KEY_RIGHT, "page_on", "Right", "quest book: page on"},
        {WindowAction::Controls, true, WINDOW_KEY_F1, "controls", "F1", "these controls"},
        {WindowAction::Screenshot, true, WINDOW_KEY_F2, "screenshot", "F2",
         "save a screenshot into screenshots/"},
        {WindowAction::Stats, true, WINDOW_KEY_F3, "stats", "F3",
         "show or hide the frame rate and your position"},
        {WindowAction::FullScreen, true, WINDOW_KEY_F11, "fullscreen", "F11",
         "full screen on or off"},
    };
    return keys;
}

std::optional<WindowAction> windowActionForKey(unsigned char key) {
    // The table holds lower-case letters, so 'B' (66) becomes 66 - 65 + 97 = 98, 'b'; other
    // characters pass unchanged.
    const int lower = key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
    return find(false, lower);
}

std::optional<WindowAction> windowActionForSpecialKey(int key) {
    return find(true, key);
}
