#pragma once

#include <vector>

#include <glm/vec3.hpp>

// Views of the hole along the virtual camera's path, for measuring the ray march. Main thread.
struct HoleView {
    float time;
    bool pulsating;
    bool towardsHole;
};

// Eight points around each path (steady and pulsating), looking at the hole and away.
std::vector<HoleView> pathViews();

// The player orientation that makes the virtual camera at cameraPos look at the hole, or
// straight away from it.
glm::vec3 orientationFor(const glm::vec3& cameraPos, bool towardsHole);
