#pragma once

class CameraController;
class World;

// Hands the changed chunks and, when it changed, the player file to the world's save writer once
// per INTERVAL_MS of play, so that a kill loses at most about two seconds. Main thread only.
class Autosave {
  public:
    // A pass every second; the writer needs a few milliseconds more per file.
    static constexpr int INTERVAL_MS = 1000;

    // nowMs: the frame's start on GLUT's elapsed-time clock.
    void tick(int nowMs, World& world, CameraController* camera);

  private:
    int lastPassMs = 0;
};
