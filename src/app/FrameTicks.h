#pragma once

#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

// The frame loop's rhythms, kept apart from the window so tests can drive them frame by frame.

constexpr int UPKEEP_PERIOD_FRAMES = 40; // world streaming is too costly for every frame
constexpr int LINK_EVERY_UPKEEPS = 10;   // neighbour linking: every 400th frame
constexpr int HOLE_PERIOD_FRAMES = 10;   // the ray-marched sky is the most expensive pass
constexpr float LOADING_SECONDS = 16.0f; // the player floats while the first chunks arrive
constexpr int TARGET_FRAME_MS = 8;       // at most about 125 frames per second
// Every frame shows new chunks, nearest the player first, for at most this long once it has
// shown its fewest: one, or four on an upkeep frame. A small share of a frame, so a fast flight
// finds the world there without a long frame.
constexpr double HANDOVER_BUDGET_MS = 2.0;
constexpr float DESPAWN_DISTANCE2 = 64.0f * 64.0f; // creatures 64 blocks away leave the update list
constexpr float SPAWN_AREA = 100.0f; // creatures only spawn when loading ends near the origin
constexpr int CREATURE_COUNT = 5;
// Characters test only where their box ends up, so a long frame (the first one spans the whole
// start-up) is simulated in slices short enough that no fall skips a one-block floor.
constexpr float MAX_MOTION_SLICE = 1.0f / 60.0f;
constexpr int MAX_MOTION_SLICES = 1200; // a stalled frame catches up at most 20 seconds

struct UpkeepTick {
    bool upkeep = false; // keep the world streaming and despawn far creatures
    bool link = false;   // also link neighbouring chunks
};

// unloadTick counts down to the next upkeep; secTick counts the upkeeps done.
UpkeepTick advanceUpkeepTick(int& unloadTick, int& secTick);
// True on the frames that render the black hole (the first, then every tenth).
bool advanceHoleTick(int& holeTick);
// True on the one frame at whose end loading finishes.
bool advanceLoading(bool& loaded, float& loadingRemaining, float deltaTime);
// Milliseconds to sleep after a frame of frameTimeMs.
int pacingSleepMs(int frameTimeMs);
// How many equal slices the characters move a frame of deltaTime seconds in.
int motionSlices(float deltaTime);

// Drops entries 64 blocks or more from the camera; the last entry takes a dropped one's slot.
// The dropped objects are neither destroyed nor taken out of the scene.
template <class Creature>
void despawnFarCreatures(std::vector<Creature*>& creatures, const glm::vec3& cameraPosition) {
    std::size_t i = 0;
    while (i < creatures.size()) {
        const glm::vec3 d = cameraPosition - creatures[i]->position;
        if (glm::dot(d, d) >= DESPAWN_DISTANCE2) {
            creatures[i] = creatures.back();
            creatures.pop_back();
        } else {
            ++i;
        }
    }
}
