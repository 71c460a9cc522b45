/*
 * Loops because one read may deliver fewer bytes than asked; an interrupted call is repeated, and
 * count holds what arrived even when an error returns false.
 */
#include "world/ReadBytes.h"

#include <cerrno>

#include <unistd.h>

bool readUpTo(int fd, std::uint8_t* data, std::size_t size, std::size_t& count) {
    count = 0;
    while (count < size) {
        const ssize_t n = ::read(fd, data + count, size - count);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        count += static_cast<std::size_t>(n);
    }
    return true;
}
