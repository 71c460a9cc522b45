/*
 * Holds the hash noise and the shared dice to known results, working up from the integer hash
 * through its scaling to 0..1 and the fade and lerp blend to the finished noise. Several noise
 * tests take latticeValue, the bare hash at a grid point, as their reference, so they rest on the
 * hash tests. The dice tests share one RandomGenerator instance and therefore check ranges and
 * thread exclusion, not particular draws.
 */
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "world/RandomGenerator.h"

using namespace hashnoise;

namespace {

double noise(double x, double y, int seed) {
    return RandomGenerator::normal_noise_at(x, y, seed);
}

double latticeValue(int x, int y, int seed) {
    return random_from_hash(Uhash(x, y, seed));
}

} // namespace

TEST(HashNoise, UhashMatchesPinnedValues) {
    // (1, 2, 3): 3 ^ 374761393 ^ 1336530526 = 1509929452; ^ (>> 13) = 1509785105;
    // * 1274126177 mod 2^32 = 861557617.
    struct Case {
        int x, y, seed;
        std::uint32_t hash;
    };
    // All zeros hash to 0 because exclusive or, shift and multiplication keep zero. The pair (-1,
    // -1) covers negative coordinates.
    const Case cases[] = {
        {0, 0, 0, 0u},
        {1, 2, 3, 861557617u},
        {-1, -1, 37819, 0x972DB215u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Uhash(c.x, c.y, c.seed), c.hash) << c.x << "," << c.y << "," << c.seed;
    }
}

TEST(HashNoise, RandomFromHashUsesTheLow24BitsWithBothEndsIncluded) {
    // The divisor is 2^24 - 1, so a full set of low bits gives exactly 1.0 and 0x00800000 gives
    // slightly more than one half.
    EXPECT_EQ(random_from_hash(0x00FFFFFFu), 1.0);
    EXPECT_EQ(random_from_hash(0xFFFFFFFFu), 1.0);
    EXPECT_EQ(random_from_hash(0x00000000u), 0.0);
    EXPECT_EQ(random_from_hash(0xFF000000u), 0.0);
    EXPECT_DOUBLE_EQ(random_from_hash(0x00800000u), 8388608.0 / 16777215.0);
}

TEST(HashNoise, FadeAndLerpHitTheirEnds) {
    EXPECT_EQ(fade(0.0), 0.0);
    EXPECT_EQ(fade(1.0), 1.0);
    EXPECT_EQ(fade(0.5), 0.5);
    // The quintic 6t^5 - 15t^4 + 10t^3 at 0.25 is 0.005859375 - 0.05859375 + 0.15625 =
    // 0.103515625.
    EXPECT_DOUBLE_EQ(fade(0.25), 0.103515625);
    EXPECT_EQ(lerp(2.0, 6.0, 0.0), 2.0);
    EXPECT_EQ(lerp(2.0, 6.0, 1.0), 6.0);
    EXPECT_EQ(lerp(2.0, 6.0, 0.25), 3.0);
}

// Without a fraction on either axis both blend weights are fade(0) = 0 and lerp returns its first
// corner unrounded, so an exact comparison holds.
TEST(NormalNoise, LatticePointsAreExactlyTheHashValue) {
    const int points[][2] = {{0, 0}, {1, 0}, {0, 1}, {7, -3}, {-1, -1}, {-250, 1000}};
    for (const int seed : {37819, 74238277, 39053}) {
        for (const auto& p : points) {
            const double expected = latticeValue(p[0], p[1], seed);
            EXPECT_EQ(noise(p[0], p[1], seed), expected);
            EXPECT_EQ(RandomGenerator::normal_noise_at(p[0], p[1], seed), expected);
        }
    }
}

TEST(NormalNoise, IsContinuousAcrossLatticeLines) {
    const double eps = 1e-9;
    for (const double other : {0.0, 0.3, 2.7, -4.5}) {
        EXPECT_NEAR(noise(1.0 - eps, other, 37819), noise(1.0 + eps, other, 37819), 1e-7);
        EXPECT_NEAR(noise(other, -2.0 - eps, 37819), noise(other, -2.0 + eps, 37819), 1e-7);
    }
}

TEST(NormalNoise, MatchesPinnedValues) {
    EXPECT_DOUBLE_EQ(noise(0.5, 0.5, 37819), 0.4299427527155133);
    EXPECT_DOUBLE_EQ(noise(-0.5, -0.5, 37819), 0.6298986750780746);
    EXPECT_DOUBLE_EQ(noise(12.25, -3.75, 74238277), 0.731314578949816);
}

TEST(NormalNoise, NegativeCoordinatesUseTheCornersBelowThem) {
    // fade(0.5) = 0.5: the centre of a cell is the mean of its four corners.
    const int seed = 37819;
    // -0.5 lies between -1 and 0. Rounding towards zero instead of down would pick the corners 0
    // and 1 and miss this mean.
    const double mean = (latticeValue(-1, -1, seed) + latticeValue(0, -1, seed) +
                         latticeValue(-1, 0, seed) + latticeValue(0, 0, seed)) /
                        4.0;
    EXPECT_DOUBLE_EQ(noise(-0.5, -0.5, seed), mean);
}

TEST(NormalNoise, StaysWithinTheUnitRange) {
    for (int i = 0; i < 2000; ++i) {
        const double v = noise(i * 0.137 - 90.0, i * -0.291 + 40.0, 74238277);
        ASSERT_GE(v, 0.0);
        ASSERT_LE(v, 1.0);
    }
}

TEST(NormalNoise, NonFiniteOrOffLatticeArgumentsGiveTheDefinedValue) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A cell also needs the corner one above it, so 2147483647 is already off the lattice although
    // it fits an int, and 2147483646 is the last usable cell.
    const double offLattice[][2] = {{inf, 0.0},          {-inf, 0.0},         {0.0, inf},
                                    {nan, 1.5},          {1.5, nan},          {1e300, 0.0},
                                    {2147483647.0, 0.0}, {0.0, -2147483649.0}};
    for (const auto& a : offLattice) {
        EXPECT_EQ(noise(a[0], a[1], 39053), RandomGenerator::NOISE_OFF_LATTICE)
            << a[0] << "," << a[1];
    }
    // The last cells that still fit keep their ordinary values.
    EXPECT_EQ(noise(2147483646.0, 0.0, 39053), latticeValue(2147483646, 0, 39053));
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int.
    EXPECT_EQ(noise(-2147483648.0, 0.0, 39053), latticeValue(-2147483647 - 1, 0, 39053));
}

TEST(TriangulaticNoise, MatchesAPinnedValueAndStaysInRange) {
    EXPECT_DOUBLE_EQ(RandomGenerator::triangulatic_noise_at(3, 4, 5), 0.2959896886521683);
    for (int i = -500; i < 500; i += 7) {
        const double v = RandomGenerator::triangulatic_noise_at(i, -i * 3, 11);
        ASSERT_GE(v, -1.0);
        ASSERT_LE(v, 1.0);
    }
}

TEST(RandomInt, DrawsStayInRange) {
    RandomGenerator& rng = RandomGenerator::get_instance();
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(rng.get_random_int(1), 0);
        const int coin = rng.get_random_int(2);
        ASSERT_TRUE(coin == 0 || coin == 1);
        const int die = rng.get_random_int(6);
        ASSERT_GE(die, 0);
        ASSERT_LT(die, 6);
        seen.insert(die);
    }
    // With roughly even faces, 500 draws missing one of the six is practically impossible, so this
    // catches a range that stops short.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomInt, AnEmptyRangeYieldsZero) {
    RandomGenerator& rng = RandomGenerator::get_instance();
    EXPECT_EQ(rng.get_random_int(0), 0);
    EXPECT_EQ(rng.get_random_int(-7), 0);
}

TEST(RandomInt, OneInstanceServesConcurrentThreads) {
    // Each thread writes only its own slot, and both are read after the join, so the array needs
    // no lock. A draw outside 0..90 is reported by leaving null in the slot.
    RandomGenerator* seen[2] = {};
    auto roll = [&seen](int slot) {
        seen[slot] = &RandomGenerator::get_instance();
        for (int i = 0; i < 20000; ++i) {
            const int v = seen[slot]->get_random_int(91);
            if (v < 0 || v > 90) {
                seen[slot] = nullptr;
                return;
            }
        }
    };
    std::thread worker(roll, 0);
    roll(1);
    worker.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
}

// A hold keeps the dice for its thread: draws there go on, another thread's first draw waits
// until the hold ends.
TEST(RandomInt, AHoldMakesOtherThreadsWaitForTheWholeRun) {
    std::atomic<bool> holdEnded{false}, otherDrew{false}, drewDuringHold{false};
    std::thread other;
    {
        RandomGenerator::Hold hold;
        other = std::thread([&] {
            RandomGenerator::get_instance().get_random_int(6);
            drewDuringHold = !holdEnded;
            otherDrew = true;
        });
        for (int i = 0; i < 1000; ++i) {
            const int v = RandomGenerator::get_instance().get_random_int(91);
            ASSERT_TRUE(v >= 0 && v <= 90);
        }
        // Gives the other thread time to reach its draw; without the pause the next check could
        // pass merely because that thread had not started.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(otherDrew);
        // Set while the hold still exists, so a draw that properly waited is certain to see true.
        holdEnded = true;
    }
    other.join();
    EXPECT_TRUE(otherDrew);
    EXPECT_FALSE(drewDuringHold);
}
