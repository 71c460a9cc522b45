#pragma once

#include <string_view>

#include "machines/MachineDefinition.h"

class Chunk;

// The victory text's first line, shown on screen.
inline constexpr const char* VICTORY_HEADLINE =
    "Heureka! Black hole destructor assembled. (Victory).";

// Printed in green when the last machine is assembled.
inline constexpr const char* VICTORY_TEXT =
    "Heureka! Black hole destructor assembled. (Victory).\nAs you ponder around your mythical "
    "weapon, capable of destroying all sorts of celestial objects, you begin to ask: 'What's the "
    "meaning of life?' Well, the answer is: B E L I V E\n";

static_assert(std::string_view(VICTORY_TEXT).starts_with(VICTORY_HEADLINE));

// The seventh machine: a computer ringed by atoms and rocket icons, with BLOCK_WTF two cells
// above the computer as its mark.
MachineDefinition blackHoleDestructor();

// Its action: prints the victory text, writes the mark and announces the victory. Main thread.
void fireBlackHoleDestructor(Chunk* chunk, int x, int y, int z);
