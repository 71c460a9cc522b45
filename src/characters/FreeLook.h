#pragma once

#include <glm/vec3.hpp>

// The drag-to-look rule of every camera. Pure function: any thread.

// Turns by an angle in degrees proportional to the cursor's distance from (height/2, height/2),
// measured against the height on both axes. A vertical turn that would bring the view within
// MIN_ANGLE_TO_UP_DEG of up is dropped; the horizontal turn still applies. invertY turns the
// vertical axis the other way.
glm::vec3 turnView(const glm::vec3& orientation, const glm::vec3& up, float sensitivity,
                   float height, int x, int y, bool invertY = false);

constexpr float MIN_ANGLE_TO_UP_DEG = 5.0f;
