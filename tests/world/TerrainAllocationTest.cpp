#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "GenerationFixture.h"
#include "world/RandomGenerator.h"

namespace {

std::atomic<long> g_allocations{0};

} // namespace

// Counts every ordinary allocation of this test program.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(Generation, GeneratingAChunkDoesNotAllocate) {
    RandomGenerator::get_instance(); // its one-time set-up is not part of generation
    // Chunks with structures, dice and cave noise: lunar, desert, base, nano, laboratory.
    for (const glm::ivec2 pos : {glm::ivec2{0, 0}, glm::ivec2{-5, -2}, glm::ivec2{-15, 13},
                                 glm::ivec2{-10, 0}, glm::ivec2{-13, 11}}) {
        ScratchChunk s(pos);
        const long before = g_allocations.load();
        for (int i = 0; i < 5; ++i) {
            s.chunk.generate();
        }
        EXPECT_EQ(g_allocations.load() - before, 0) << pos.x << "," << pos.y;
    }
}
