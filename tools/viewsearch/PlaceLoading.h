#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

class GameWindow;
class World;

// Puts the world of a window at a place at once, without the frame loop's rhythm, as a player
// who has just arrived finds it: every chunk is dropped, the 8 x 8 around the place are built
// (or read back), taken over, shown and linked. The dice are reseeded with seed before the
// place's chunks are asked for: the decorations depend on the order the chunks are built in, so
// a place visited in the same way comes out the same. For tools and benchmarks that visit many
// places; false when the chunks did not come within the time limit.
bool loadAround(GameWindow& window, const glm::vec3& place, std::uint32_t seed);

// Drops every chunk of the window's world and requests none near the place: a player arriving
// there finds nothing loaded. False when the world did not settle within the time limit.
bool clearAround(GameWindow& window, const glm::vec3& place);

// Every chunk of the square around the place is loaded and shown, and none is queued.
bool squareFilled(const World& world, const glm::vec3& place);
// The chunks of the square around the place not shown yet.
int missingChunks(const World& world, const glm::vec3& place);
// Every chunk of the square that reaches into the view ahead (a corner within the window's
// horizontal half-angle of the heading, or the eye's own chunk) is shown.
bool aheadFilled(const World& world, const glm::vec3& eye, const glm::vec3& heading);

// The height at which a player stands in column (x, z), searched from the top: the first cell
// with solid ground below and two open cells for the body. None in a column without one.
std::optional<float> standingHeight(const World& world, int x, int z);
