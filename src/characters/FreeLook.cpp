/*
 * Turns a view direction by the cursor's offset from the centre: first up or down about the view's
 * right-hand axis, then sideways about up.
 */
#include "characters/FreeLook.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/geometric.hpp>
#include <glm/gtx/rotate_vector.hpp>
#include <glm/gtx/vector_angle.hpp>
#include <glm/trigonometric.hpp>

glm::vec3 turnView(const glm::vec3& orientation, const glm::vec3& up, float sensitivity,
                   float height, int x, int y, bool invertY) {
    const double centre = static_cast<double>(height) / 2.0;
    // With height 800, sensitivity 100 and y = 600 this is 100 * (600 - 400) / 800 = 25 degrees.
    // The rotation below negates it, so a cursor under the centre tilts the view down.
    const float rotX = (invertY ? -sensitivity : sensitivity) *
                       static_cast<float>(static_cast<double>(y) - centre) / height;
    const float rotY = sensitivity * static_cast<float>(static_cast<double>(x) - centre) / height;

    glm::vec3 turned = orientation;
    const glm::vec3 axis = glm::normalize(glm::cross(orientation, up));
    const glm::vec3 newOrientation = glm::rotate(orientation, glm::radians(-rotX), axis);
    // glm::angle expects unit vectors, so orientation and up must come in normalised.
    if (glm::angle(newOrientation, up) > glm::radians(MIN_ANGLE_TO_UP_DEG)) {
        turned = newOrientation;
    }
    return glm::rotate(turned, glm::radians(-rotY), up);
}
