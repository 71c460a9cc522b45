#pragma once

#include <cstddef>
#include <cstdint>

// The GL names of one object kind that were made and not yet deleted, with running totals.
// GL hands out small names and reuses freed ones, so a bitmap indexed by name stays small; it
// grows by doubling, so a run of creations costs a handful of allocations at most. Not
// thread-safe: the caller serialises access.
class LiveNames {
  public:
    // Names beyond this are counted in `untracked` instead of being remembered (a 2 MiB bitmap).
    static constexpr std::uint32_t MAX_TRACKED = 1u << 24;

    std::uint64_t live = 0;
    std::uint64_t peak = 0;
    std::uint64_t made = 0;
    std::uint64_t deleted = 0;
    std::uint64_t untracked = 0;

    // Name 0 is never an object; a name already live is not counted twice.
    void add(std::uint32_t name);
    // Unknown names and 0 are ignored, as GL ignores them.
    void remove(std::uint32_t name);
    bool contains(std::uint32_t name) const;

  private:
    std::uint64_t* words = nullptr;
    std::size_t wordCount = 0;

    bool reserveFor(std::uint32_t name);
};
