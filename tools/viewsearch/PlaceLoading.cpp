#include "PlaceLoading.h"

#include <chrono>
#include <thread>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/GameWindow.h"
#include "characters/BoxCollider.h"
#include "world/Chunk.h"
#include "world/RandomGenerator.h"
#include "world/World.h"

namespace {

constexpr auto LOAD_LIMIT = std::chrono::minutes(2);
constexpr float AWAY = 100000.0f; // blocks: no place visited is near

// The chunk the world's request square is centred on: truncated, as the world does.
int seerChunk(float v) {
    return static_cast<int>(v / static_cast<float>(Chunk::SIZE_X));
}

// What the player's collision takes for solid.
bool solid(const World& world, int x, int y, int z) {
    return isSolidPoint(glm::vec3(x + 0.5f, y + 0.5f, z + 0.5f), world);
}

// The visible half-angle across an 800 x 600 window with a vertical field of 90 degrees is 53
// degrees; a little more keeps a chunk whose edge just shows.
constexpr float AHEAD_COS = 0.55f;

// The world's request square, of its view distance.
template <typename Visit> void forSquare(const World& world, const glm::vec3& place, Visit visit) {
    const int cX = seerChunk(place.x);
    const int cZ = seerChunk(place.z);
    for (int i = cX - world.requestBelow; i <= cX + world.requestAbove; ++i) {
        for (int j = cZ - world.requestBelow; j <= cZ + world.requestAbove; ++j) {
            visit(i, j);
        }
    }
}

bool shown(const World& world, int i, int j) {
    const Chunk* chunk = world.getChunk(i, j);
    return chunk != nullptr && !chunk->isNew;
}

bool ahead(int i, int j, const glm::vec3& eye, const glm::vec2& heading) {
    const int x0 = i * Chunk::SIZE_X;
    const int z0 = j * Chunk::SIZE_Z;
    if (eye.x >= x0 && eye.x < x0 + Chunk::SIZE_X && eye.z >= z0 && eye.z < z0 + Chunk::SIZE_Z) {
        return true;
    }
    for (const int x : {x0, x0 + Chunk::SIZE_X}) {
        for (const int z : {z0, z0 + Chunk::SIZE_Z}) {
            const glm::vec2 to = glm::vec2(x, z) - glm::vec2(eye.x, eye.z);
            if (glm::dot(glm::normalize(to), heading) > AHEAD_COS) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

int missingChunks(const World& world, const glm::vec3& place) {
    int missing = 0;
    forSquare(world, place, [&](int i, int j) { missing += shown(world, i, j) ? 0 : 1; });
    return missing;
}

bool aheadFilled(const World& world, const glm::vec3& eye, const glm::vec3& heading) {
    const glm::vec2 flat = glm::normalize(glm::vec2(heading.x, heading.z));
    bool filled = true;
    forSquare(world, eye, [&](int i, int j) {
        filled = filled && (shown(world, i, j) || !ahead(i, j, eye, flat));
    });
    return filled;
}

bool squareFilled(const World& world, const glm::vec3& place) {
    if (!world.queuedChunks.empty()) {
        return false;
    }
    return missingChunks(world, place) == 0;
}

namespace {

// Takes over finished chunks (and shows them, if show is set) until done() holds.
template <typename Done>
bool waitFor(GameWindow& window, Done done, bool show,
             std::chrono::steady_clock::time_point deadline) {
    World& world = *window.world;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        world.processFinishedChunks();
        if (show) {
            world.registerChunkMeshes(window.scene);
        }
    }
    return true;
}

} // namespace

bool clearAround(GameWindow& window, const glm::vec3& place) {
    World& world = *window.world;
    // A stop far away drops every chunk; its own chunks, never shown, are dropped in turn by the
    // next request anywhere else, and come from their files after the first time.
    world.reupdateChunks(glm::vec3(place.x + AWAY, place.y, place.z));
    return waitFor(
        window, [&] { return world.queuedChunks.empty(); }, false,
        std::chrono::steady_clock::now() + LOAD_LIMIT);
}

bool loadAround(GameWindow& window, const glm::vec3& place, std::uint32_t seed) {
    World& world = *window.world;
    // A player who has just arrived has the square and nothing else: whatever an earlier place
    // left within the unload distance would be drawn too.
    if (!clearAround(window, place)) {
        return false;
    }
    RandomGenerator::get_instance().reseed(seed);
    world.reupdateChunks(place);
    if (!waitFor(
            window, [&] { return squareFilled(world, place); }, true,
            std::chrono::steady_clock::now() + LOAD_LIMIT)) {
        return false;
    }
    world.connectChunks();
    return true;
}

std::optional<float> standingHeight(const World& world, int x, int z) {
    for (int y = Chunk::SIZE_Y - 2; y >= 1; --y) {
        if (solid(world, x, y - 1, z) && !solid(world, x, y, z) && !solid(world, x, y + 1, z)) {
            return static_cast<float>(y);
        }
    }
    return std::nullopt;
}
