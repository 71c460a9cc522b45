#pragma once

#include "app/FrameRate.h"
#include "app/HudMessages.h"
#include "app/HudRenderer.h"

class GameWindow;

// The window's heads-up display: gathers what it shows from the game, draws it after the scene
// and takes F2 screenshots of the finished frame. Needs the window's GL context.
// Main (GLUT) thread only.
class Hud {
  public:
    HudMessages messages;
    FrameRate frameRate;
    bool showStats = false; // F3
    bool screenshotWanted = false;
    bool viewFilled = false; // the loading line is gone
    HudRenderer renderer;

    // Routes the block and machine messages to mainWindow's display.
    static void listenForNotices();

    // What the display shows this frame; now in seconds since start-up.
    HudInputs gather(const GameWindow& window, double now) const;
    // Draws over the finished scene, then saves the frame if F2 asked for it. frameStart in
    // milliseconds since start-up.
    void drawFrame(const GameWindow& window, int frameStart);

  private:
    void takeScreenshot(int width, int height, double now);
};
