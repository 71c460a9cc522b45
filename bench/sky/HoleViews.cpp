/*
 * Turns angles along the camera's path into times, and a wanted line of sight into the player
 * orientation that yields it.
 */
#include "HoleViews.h"

#include <glm/geometric.hpp>

#include "sky/BlackHole.h"

std::vector<HoleView> pathViews() {
    constexpr float QUARTER_PI = 0.785398163f;
    std::vector<HoleView> views;
    for (bool pulsating : {false, true}) {
        for (int k = 0; k < 8; ++k) {
            // Dividing the angle by the path's rate gives the time: k = 2 is a quarter turn, and k
            // = 7 stops one step short of repeating k = 0.
            const float t = k * QUARTER_PI / BlackHole::pathRate;
            views.push_back({t, pulsating, true});
            views.push_back({t, pulsating, false});
        }
    }
    return views;
}

glm::vec3 orientationFor(const glm::vec3& cameraPos, bool towardsHole) {
    glm::vec3 toHole = BlackHole::holePos - cameraPos;
    // The pulsating camera passes through the hole's centre, where every direction is alike.
    if (glm::dot(toHole, toHole) < 1e-6f) {
        // Any unit vector will do; normalising a zero one would give NaNs.
        toHole = {0.0f, 0.0f, -1.0f};
    }
    const glm::vec3 look = glm::normalize(towardsHole ? toHole : -toHole);
    return look - BlackHole::viewTilt;
}
