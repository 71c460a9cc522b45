#pragma once

#include <memory>

#include "app/FrameRate.h"
#include "app/HudMessages.h"
#include "app/HudRenderer.h"
#include "app/QuestBook.h"
#include "app/WindowKeys.h"
#include "machines/AssembledMachines.h"
#include "app/SavingAlert.h"

class BlockDataRegistry;
class GameWindow;

// The window's heads-up display: gathers what it shows from the game, draws it after the scene
// and takes F2 screenshots of the finished frame. Keeps the quest book with the machines
// assembled in this world. Needs the window's GL context. Main (GLUT) thread only.
class Hud {
  public:
    HudMessages messages;
    FrameRate frameRate;
    bool showStats = false; // F3
    bool screenshotWanted = false;
    bool viewFilled = false; // the loading line is gone
    HudPanel panel = HudPanel::None;
    int bookPage = 0;
    QuestBook book;
    // Read at construction from assembledPath; written as machines assemble.
    AssembledMachines assembled;
    HudRenderer renderer;
    SavingAlert savingAlert;

    // names: the block catalogue the book takes its machines' names and tiles from.
    // assembledPath: the assembled-machines file, beside the player file.
    Hud(const BlockDataRegistry& names, const std::string& assembledPath);

    // Routes the block and machine messages and the machines assembled to mainWindow's display.
    static void listenForNotices();

    // The window's own keys (app/WindowKeys.h): opens and closes the panels, turns the book's
    // pages; returns whether the action was the display's.
    bool act(WindowAction action);
    // Remembers a machine as assembled in this world and writes the file.
    void machineAssembled(const std::string& name, double now);

    // What the display shows this frame; now in seconds since start-up.
    HudInputs gather(const GameWindow& window, double now) const;
    HudLines linesFor(const HudInputs& in) const;
    // With a panel open, draws the display into the cleared frame before the world, which then
    // is not shaded where the panel covers it: the open book costs no more than the world it
    // hides. Otherwise does nothing.
    void drawBeforeWorld(const GameWindow& window);
    // Draws over the finished scene, unless drawBeforeWorld did this frame, then saves the frame
    // if F2 asked for it. frameStart in milliseconds since start-up.
    void drawFrame(const GameWindow& window, int frameStart);

  private:
    void draw(const GameWindow& window, bool beforeWorld);

    bool drawnBeforeWorld = false;
    void takeScreenshot(int width, int height, double now);
};

// The assembled-machines file's path beside the player file.
std::string assembledFilePath();
