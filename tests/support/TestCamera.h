#pragma once

#include "render/ActiveCamera.h"

// Makes getCam answer camera (null: no camera) until the next call.
inline void useTestCamera(CameraController* camera) {
    setActiveCameraHandler([camera] { return camera; });
}
