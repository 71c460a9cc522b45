/*
 * Keeps one bit per GL name in an array of 64-bit words, name n being bit n % 64 of word n / 64.
 * Adding grows the array before it sets a bit, while removing and looking up treat a name past the
 * end as absent. made, deleted and live move only when a bit changes, so live stays made minus
 * deleted.
 */
#include "LiveNames.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t BITS = 64;
constexpr std::size_t FIRST_WORDS = 64; // 4096 names before the first growth

} // namespace

bool LiveNames::reserveFor(std::uint32_t name) {
    const std::size_t needed = name / BITS + 1;
    if (needed <= wordCount) {
        return true;
    }
    // Name 5000 needs 79 words, so 64 doubles to 128.
    std::size_t grown = wordCount == 0 ? FIRST_WORDS : wordCount;
    while (grown < needed) {
        grown *= 2;
    }
    void* bigger = std::realloc(words, grown * sizeof(std::uint64_t));
    if (bigger == nullptr) {
        return false;
    }
    words = static_cast<std::uint64_t*>(bigger);
    // realloc leaves the added words undefined, and stray bits would read as live names.
    std::memset(words + wordCount, 0, (grown - wordCount) * sizeof(std::uint64_t));
    wordCount = grown;
    return true;
}

bool LiveNames::contains(std::uint32_t name) const {
    const std::size_t word = name / BITS;
    return word < wordCount && (words[word] >> (name % BITS) & 1u) != 0;
}

void LiveNames::add(std::uint32_t name) {
    if (name == 0) {
        return;
    }
    if (name >= MAX_TRACKED || !reserveFor(name)) {
        ++untracked;
        return;
    }
    if (contains(name)) {
        return;
    }
    words[name / BITS] |= std::uint64_t{1} << (name % BITS);
    ++made;
    ++live;
    if (live > peak) {
        peak = live;
    }
}

void LiveNames::remove(std::uint32_t name) {
    if (!contains(name)) {
        return;
    }
    words[name / BITS] &= ~(std::uint64_t{1} << (name % BITS));
    ++deleted;
    --live;
}
