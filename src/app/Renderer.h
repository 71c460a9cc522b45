#pragma once

class CameraController;

// Holds the camera the frame is drawn from and the projection settings. Main thread only.
class Renderer {
  public:
    static constexpr float START_X = 0.0f; // the start position (0, 100, 2): above any terrain
    static constexpr float START_Y = 100.0f;
    static constexpr float START_Z = 2.0f;

    CameraController* camera = nullptr; // owned
    float FOV = 90.0f;
    float near = 0.1f;
    float far = 400.0f;

    Renderer() = default;
    Renderer(float FOV, float near, float far);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Creates the player camera, looking down-forward.
    void init(int width, int height);
    void render();
};
