/*
 * Implements a free-flying camera whose input handlers change the eye, the view direction or the
 * curvature and then ask for a redraw. The matrices do not follow by themselves: updateMatrix has
 * to run after such a change before cameraMatrix reflects it.
 */
#include "characters/CameraController.h"

#include <cstdlib>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "characters/FreeLook.h"
#include "characters/InputCodes.h"
#include "characters/Redisplay.h"

// Sizes are kept as floats so that the aspect ratio is not an integer division: 800 / 600 must
// give 1.33, not 1.
CameraController::CameraController(int width, int height, glm::vec3 position)
    : Position(position), height(static_cast<float>(height)), width(static_cast<float>(width)) {}

void CameraController::setDim(float w, float h) {
    width = w;
    height = h;
}

void CameraController::updateMatrix(float FOVdeg, float nearPlane, float farPlane) {
    view = glm::mat4(1.0f);
    projection = glm::mat4(1.0f);
    // lookAt takes a target point rather than a direction, hence the sum; the length of
    // Orientation does not affect the view.
    view = glm::lookAt(Position, Position + Orientation, Up);
    projection = glm::perspective(glm::radians(FOVdeg), width / height, nearPlane, farPlane);
    cameraMatrix = projection * view;
}

void CameraController::keyboard(unsigned char key, int, int) {
    // Normalised, so sideways steps are speed long whatever the length of Orientation.
    const auto right = [this] { return glm::normalize(glm::cross(Orientation, Up)); };
    switch (key) {
    case 'w':
        Position += speed * Orientation;
        break;
    case 's':
        Position += speed * -Orientation;
        break;
    case 'a':
        Position += speed * -right();
        break;
    case 'd':
        Position += speed * right();
        break;
    case ' ':
        Position += speed * Up;
        break;
    case 'q':
        Position += speed * -Up;
        break;
    case KEY_ESCAPE:
        // std::exit runs static destructors but does not unwind the stack, so local objects of the
        // callers are not destroyed.
        std::exit(0);
    default:
        break;
    }
    requestRedisplay();
}

void CameraController::keyboardUp(unsigned char, int, int) {
    requestRedisplay();
}

void CameraController::specialKeys(int key, int, int) {
    if (key == SPECIAL_KEY_UP) {
        k = static_cast<float>(static_cast<double>(k) + CURVATURE_STEP);
    } else if (key == SPECIAL_KEY_DOWN) {
        k = static_cast<float>(static_cast<double>(k) - CURVATURE_STEP);
    }
    requestRedisplay();
}

void CameraController::mouseClick(int, int, int, int) {
    requestRedisplay();
}

void CameraController::mouseMotion(int x, int y) {
    Orientation = turnView(Orientation, Up, sensitivity, height, x, y, invertMouse);
    requestRedisplay();
}

void CameraController::update(float, World&) {}
