#pragma once

class CameraController;

// The camera the frame is drawn from (the window's renderer camera); materials, meshes and the
// sky read it. Defined by the application. Main thread only.
CameraController* getCam();
