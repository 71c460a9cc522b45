#pragma once

#include <string_view>

class BlockDataRegistry;

// The victory text's first line, shown on screen.
inline constexpr const char* VICTORY_HEADLINE =
    "Heureka! Black hole destructor assembled. (Victory).";

// Printed in green when the last machine is assembled.
inline constexpr const char* VICTORY_TEXT =
    "Heureka! Black hole destructor assembled. (Victory).\nAs you ponder around your mythical "
    "weapon, capable of destroying all sorts of celestial objects, you begin to ask: 'What's the "
    "meaning of life?' Well, the answer is: B E L I V E\n";

static_assert(std::string_view(VICTORY_TEXT).starts_with(VICTORY_HEADLINE));

// The seventh machine: a computer ringed by atoms and rocket icons. Firing it prints the victory
// text, puts BLOCK_WTF two cells above the computer and announces the victory. Start-up only.
void registerBlackHoleDestructor(const BlockDataRegistry& names);
