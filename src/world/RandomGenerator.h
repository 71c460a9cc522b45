#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <random>

// The one source of dice (run-seeded) and of repeatable hash noise. Can be called from any
// thread: get_random_int locks per draw, the noise touches no shared state.
class RandomGenerator {
  public:
    // Built on the first call; that first construction is thread-safe.
    static RandomGenerator& get_instance();

    RandomGenerator(const RandomGenerator&) = delete;
    RandomGenerator& operator=(const RandomGenerator&) = delete;

    // Uniform in 0 ... n-1. An n below 1 has no such range and yields 0.
    int get_random_int(int n);
    // Restarts the dice from a fixed seed, for tests and benchmarks that need the same world
    // (decorations included) in every run.
    void reseed(std::uint32_t seed);

    // Keeps the dice for the constructing thread until destroyed, so a long run of draws (a
    // chunk's terrain) skips the lock on each; other threads wait for the whole run. The draws
    // themselves and their order are unchanged. Not nestable.
    class Hold {
      public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        std::unique_lock<std::mutex> lock;
    };

    // Smooth value noise in [0, 1]: the same arguments give the same value in every run.
    // Arguments that are not finite, or whose lattice cell lies outside the int range, give
    // NOISE_OFF_LATTICE instead of an undefined conversion.
    static double normal_noise_at(double x, double y, int seed);
    // Exactly the hashed value of the lattice point (x, y).
    static double normal_noise_at(int x, int y, int seed);
    // A periodic sine pattern in [-1, 1].
    static double triangulatic_noise_at(int x, int y, int seed);

    // The top of the noise range, so that whatever reads a non-finite place as "dense" stays
    // solid there.
    static constexpr double NOISE_OFF_LATTICE = 1.0;

  private:
    RandomGenerator();

    std::random_device rd;
    std::mt19937 gen;
    std::mutex mtx;                    // guards gen
    static thread_local bool heldHere; // this thread owns mtx through a Hold
};

// The arithmetic under the noise, kept apart so its exact values can be pinned.
namespace hashnoise {

constexpr std::uint32_t HASH_X_MULTIPLIER = 0x165667B1u;   // 374761393
constexpr std::uint32_t HASH_Y_MULTIPLIER = 0x27D4EB2Fu;   // 668265263
constexpr std::uint32_t HASH_MIX_MULTIPLIER = 0x4BF19F61u; // 1274126177
constexpr std::uint32_t HASH_VALUE_MASK = 0xFFFFFFu;       // 24 bits survive into the value

// All arithmetic modulo 2^32.
constexpr std::uint32_t Uhash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(seed) ^
                      (static_cast<std::uint32_t>(x) * HASH_X_MULTIPLIER) ^
                      (static_cast<std::uint32_t>(y) * HASH_Y_MULTIPLIER);
    h ^= h >> 13;
    return h * HASH_MIX_MULTIPLIER;
}

// The low 24 bits scaled to [0, 1], both ends included.
constexpr double random_from_hash(std::uint32_t h) {
    return static_cast<double>(h & HASH_VALUE_MASK) / static_cast<double>(HASH_VALUE_MASK);
}

// Quintic smoothstep: zero slope and curvature at both ends, so cells join smoothly.
constexpr double fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

constexpr double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace hashnoise

// Shorthands for the shared dice.
namespace dice {

// rand(n): a fresh draw in 0 ... n-1.
inline int roll(int n) {
    return RandomGenerator::get_instance().get_random_int(n);
}

// "One in n": a fresh draw that comes up 1.
inline bool oneIn(int n) {
    return roll(n) == 1;
}

// One entry of options, by one draw over its size.
template <typename T, std::size_t N> const T& pick(const T (&options)[N]) {
    return options[roll(static_cast<int>(std::size(options)))];
}

} // namespace dice
