#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A value read from a file, quoted for a message: cut to MOST_SHOWN characters (never inside a
// UTF-8 sequence) and then "…", so that a huge word in a damaged file cannot flood the terminal.
constexpr std::size_t MOST_SHOWN = 60;

std::string quotedValue(std::string_view value);
