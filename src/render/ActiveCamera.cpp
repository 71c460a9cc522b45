/*
 * Keeps one replaceable camera source and asks it anew at each getCam call, so the answer follows
 * the source's current camera.
 */
#include "render/ActiveCamera.h"

#include <utility>

namespace {

ActiveCameraHandler& activeCameraHandler() {
    static ActiveCameraHandler handler;
    return handler;
}

} // namespace

void setActiveCameraHandler(ActiveCameraHandler handler) {
    activeCameraHandler() = std::move(handler);
}

CameraController* getCam() {
    return activeCameraHandler() ? activeCameraHandler()() : nullptr;
}
