#pragma once

#include <ostream>
#include <string_view>

// The coloured console lines the characters print. Main thread only (they share std::cout).

// White on blue rule that closes every toggle message.
void printSeparator(std::ostream& out);
// A white-on-red block message, set off by an empty line before and after.
void printBlockMessage(std::ostream& out, std::string_view text);
