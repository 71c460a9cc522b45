#pragma once

#include <glm/vec3.hpp>

// Where the frame benchmark stands and flies. The standing views are the hardest of each biome
// near the origin, found by tools/viewsearch (the most triangles drawn once the chunks around are
// shown, world seed 20261221); the player stands on the column's highest ground under open sky
// or, in a closed biome, on the floor below the ceiling.
struct StandingView {
    const char* name;
    int x; // the column stood on
    int z;
    glm::vec3 heading; // the view's direction, not normalised
};

inline const StandingView STANDING_VIEWS[] = {
    // Where a new player's record puts the game at the start, in its start heading: the open
    // meadow, flowers and grass to the horizon.
    {"meadow_start", 120, -120, {0.0f, -0.5f, 2.0f}},
    // Among trees on grass, the wood closing in (41.1k triangles drawn at the search).
    {"grassland", 248, -600, {0.0f, -0.37f, 0.93f}},
    // Under the lattice's frame of beams, over a wide bowl of its mesh floor (52.2k).
    {"metal_lattice", -794, -666, {0.93f, -0.37f, 0.0f}},
    // On the sea bed, the water's faces all around and overhead (59.9k).
    {"sea", 584, 552, {0.0f, -0.37f, 0.93f}},
    // Flowers and grass close by, a grass bank and the sea behind (30.4k).
    {"flower_meadow", 168, 24, {0.93f, -0.37f, 0.0f}},
    // Up a grey slope of the lunar plain (15.5k).
    {"lunar_plain", 504, -120, {-0.93f, -0.37f, 0.0f}},
    // Across the sand to the nano field's pillars and hollow cubes (34.5k).
    {"desert", -248, -280, {-0.66f, -0.37f, 0.66f}},
    // From candy blocks up into the forest of pillars and hollow cubes (90.7k).
    {"nano_field", 632, 24, {0.66f, 0.37f, -0.66f}},
    // Up a glass column among the laboratory's white walls and lamps (81.3k).
    {"laboratory", 1320, 648, {-0.66f, 0.37f, -0.66f}},
    // Along a wall of the base, over its terraces of circuit blocks (92.6k).
    {"base", -296, 152, {0.0f, -0.37f, -0.93f}},
    // Up a trench of the cavern's stepped floor, its ceiling and pillars of random blocks beyond
    // (122.8k).
    {"slope_cavern", -1288, -328, {0.0f, 0.37f, 0.93f}},
};

// The flight: from above the meadow's start towards -z and +x at a fixed height, over the
// meadow, the lunar plain, the desert, the nano field, the laboratory, the base and the slope
// cavern (under the nano field's and the cavern's ceilings), looking a little down.
inline const glm::vec3 FLIGHT_START(120.5f, 85.0f, -119.5f);
inline const glm::vec3 FLIGHT_HEADING(0.7071f, -0.25f, -0.7071f);
constexpr double FLIGHT_SECONDS = 20.0;
constexpr float DEFAULT_FLIGHT_SPEED = 6.0f; // blocks per second, the player's start speed
// Ten turns of the wheel up (it has no upper bound): the fast flight players use.
constexpr float FASTEST_FLIGHT_SPEED = 26.0f;
