#pragma once

#include <functional>

class CameraController;

// The camera the frame is drawn from; materials, meshes and the sky read it through getCam. The
// window installs a source answering its renderer's camera in init, tests install their own.
// Main thread only.
using ActiveCameraHandler = std::function<CameraController*()>;

void setActiveCameraHandler(ActiveCameraHandler handler);
// The installed source's camera; null while none is installed.
CameraController* getCam();
