#pragma once

#include <cstdint>

// What the save loop writes to its pipe after each completed save. Eight bytes, so each report
// reaches the reader whole even when the writer is killed.
struct SaveReport {
    std::int32_t chunkIndex; // READY before the first save
    std::int32_t round;

    static constexpr std::int32_t READY = -1;
};
