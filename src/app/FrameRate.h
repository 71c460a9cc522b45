#pragma once

// Frame rate and frame time for the F3 line, averaged over half a second so that the line
// changes twice a second, not every frame. Main thread only.
class FrameRate {
  public:
    static constexpr float WINDOW_SECONDS = 0.5f;

    // seconds: from the last frame's start to this one's; workMs: this frame's work, before
    // the pacing sleep.
    void add(float seconds, float workMs);
    float fps() const { return shownFps; }
    float frameMs() const { return shownMs; }

  private:
    float seconds = 0.0f;
    float workMs = 0.0f;
    int frames = 0;
    float shownFps = 0.0f;
    float shownMs = 0.0f;
};
