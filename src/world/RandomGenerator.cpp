/*
 * Serves draws from one shared engine behind a mutex, and noise computed purely from coordinates
 * and a seed. A draw locks for itself unless its thread already owns the mutex through a Hold,
 * which a thread-local flag records. Smooth noise hashes the four lattice corners around a point
 * and blends them.
 */
#include "world/RandomGenerator.h"

#include <chrono>
#include <cmath>

using namespace hashnoise;

namespace {

// floor(v) must fit an int and leave room for the +1 corner.
constexpr double LATTICE_MIN = -2147483648.0;
// Excluded as a bound: 2147483646.5 floors to 2147483646, whose +1 corner is still the largest
// int.
constexpr double LATTICE_MAX = 2147483647.0;
constexpr double TRIANGULATIC_PI = 3.14159;

bool onLattice(double v) {
    // NaN fails both comparisons.
    return v >= LATTICE_MIN && v < LATTICE_MAX;
}

} // namespace

RandomGenerator::RandomGenerator() {
    using namespace std::chrono;
    const std::uint32_t r = rd();
    const std::int64_t s = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    const std::int64_t u =
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    gen.seed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(r) ^
                                        static_cast<std::uint64_t>(u + s)));
}

RandomGenerator& RandomGenerator::get_instance() {
    static RandomGenerator instance;
    return instance;
}

int RandomGenerator::get_random_int(int n) {
    // An n of 1 returns without a draw, so it does not shift the sequence of later ones.
    if (n <= 1) {
        return 0;
    }
    std::uniform_int_distribution<int> dist(0, n - 1);
    if (heldHere) {
        return dist(gen);
    }
    std::lock_guard<std::mutex> lock(mtx);
    return dist(gen);
}

void RandomGenerator::reseed(std::uint32_t seed) {
    // Locks regardless of heldHere, so a thread must not reseed while it has a Hold: the mutex is
    // not recursive.
    std::lock_guard<std::mutex> lock(mtx);
    gen.seed(seed);
}

thread_local bool RandomGenerator::heldHere = false;

RandomGenerator::Hold::Hold() : lock(get_instance().mtx) {
    heldHere = true;
}

// The flag is cleared while the mutex is still owned; the lock member releases it after this body.
RandomGenerator::Hold::~Hold() {
    heldHere = false;
}

double RandomGenerator::normal_noise_at(double x, double y, int seed) {
    if (!onLattice(x) || !onLattice(y)) {
        return NOISE_OFF_LATTICE;
    }
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double sx = fade(x - fx);
    const double sy = fade(y - fy);

    const double v00 = random_from_hash(Uhash(x0, y0, seed));
    const double v10 = random_from_hash(Uhash(x0 + 1, y0, seed));
    const double v01 = random_from_hash(Uhash(x0, y0 + 1, seed));
    const double v11 = random_from_hash(Uhash(x0 + 1, y0 + 1, seed));
    // Blends along x on both rows, then along y. At whole coordinates both weights are 0 and v00
    // comes back unchanged; at x = 2.5 the x weight is fade(0.5) = 0.5.
    return lerp(lerp(v00, v10, sx), lerp(v01, v11, sx), sy);
}

double RandomGenerator::normal_noise_at(int x, int y, int seed) {
    return normal_noise_at(static_cast<double>(x), static_cast<double>(y), seed);
}

double RandomGenerator::triangulatic_noise_at(int x, int y, int seed) {
    // y + seed wraps like the 32-bit sum it is.
    const int ySeed =
        static_cast<int>(static_cast<std::uint32_t>(y) + static_cast<std::uint32_t>(seed));
    const double a =
        std::sin((seed + 0.1 * x) * TRIANGULATIC_PI) * std::cos(ySeed * 0.1 * TRIANGULATIC_PI);
    const double b = std::sin((seed + 0.01 * x + 100) * TRIANGULATIC_PI) *
                     std::cos((seed + 0.01 * y + 100) * TRIANGULATIC_PI);
    // Both products lie in [-1, 1] and the weights sum to 1, which keeps the result in that range.
    return 0.3 * a + 0.7 * b;
}
