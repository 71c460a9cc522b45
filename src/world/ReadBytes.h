#pragma once

#include <cstddef>
#include <cstdint>

// Reads from fd until size bytes or the end of the file, whichever comes first; count is the
// number read. False on a read error, with errno set.
bool readUpTo(int fd, std::uint8_t* data, std::size_t size, std::size_t& count);
