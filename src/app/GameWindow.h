#pragma once

#include <vector>

#include <GL/glew.h>

#include "app/Autosave.h"
#include "app/FrameTicks.h"
#include "app/Renderer.h"
#include "app/Settings.h"

class BlackHole;
class BlockOutline;
class CameraController;
class Entity;
class FullScreenQuad;
class Hud;
class HoleFBO;
class SkyTiles;
class Scene;
class World;

int glutElapsedMs();
void glutSwapWindowBuffers();

// The one window: owns the world, the scene, the renderer and the sky, and runs the frame loop.
// Every method runs on the main (GLUT) thread.
class GameWindow {
  public:
    static constexpr const char* CREATURE_TEXTURE = "./src/imports/textures/teve.png";
    static constexpr int DEFAULT_WIDTH = 800;
    static constexpr int DEFAULT_HEIGHT = 600;

    bool healthy = true;
    int WINDOW_WIDTH = DEFAULT_WIDTH;
    int WINDOW_HEIGHT = DEFAULT_HEIGHT;
    float loadingRemaining = 16.0f;
    bool loaded = false;
    World* world = nullptr;
    int unloadTick = 40;
    int holeTick = 1;
    int secTick = 0;
    std::vector<Entity*> entities;
    BlackHole* hole = nullptr;
    HoleFBO* holeFBO = nullptr;     // the sky image shown
    HoleFBO* holeBackFBO = nullptr; // the next one, marched a part per frame
    int holePart = 0;               // the next part of holeBackFBO to march
    bool holeShown = false;         // holeFBO holds an image
    SkyTiles* skyTiles = nullptr;   // where the world lets the sky show
    FullScreenQuad* quad = nullptr;
    GLuint screenProgram = 0;
    int screenTextureLoc = -1;
    Scene* scene = nullptr;
    Renderer renderer;
    float deltaTime = 0.0f;
    int lastTime = 0;
    // Milliseconds since GLUT started; a test may freeze it to draw fixed frames.
    int (*elapsedMs)() = glutElapsedMs;
    Autosave autosave;
    // Shows the finished frame; a test may read the frame back first.
    void (*swapBuffers)() = glutSwapWindowBuffers;
    Hud* hud = nullptr;              // drawn over the scene; created by init
    BlockOutline* outline = nullptr; // the aimed block's edges; created by init
    // A test may keep the world as it stands: no chunk is then requested, shown or dropped.
    bool worldHeld = false;
    // The player's settings; init takes the view, the mouse, the world's size and full screen
    // from them.
    Settings settings;

    GameWindow(int width, int height, int argc, char** argv);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool windowInit(int argc, char** argv);
    // Everything that needs a GL context; does nothing on an unhealthy window.
    void init();
    void initScreenShader();
    void resize(int width, int height);
    void display();
    void toggleFullScreen();
    // The quest is won: the black hole starts pulsing.
    void setWin();
    CameraController* getCam() const { return renderer.camera; }

  private:
    // The upkeep: unloads far chunks, requests the square, despawns far creatures. Returns
    // whether this frame is an upkeep frame and a linking one, for the hand-over.
    UpkeepTick keepWorldStreaming();
    // Shows finished chunks, nearest first, within a small budget (more on an upkeep frame),
    // and links neighbours on a linking frame. Called after the sky's passes, so the worker has
    // had them to build what the frame's request asked for.
    void handOverChunks(const UpkeepTick& tick);
    // The sky's off-screen passes with the GL state they need; leaves depth testing and writes
    // on and texture unit 0 active, as the world expects.
    void refreshSky(int frameStart);
    // Every tenth frame the image marched over the last ten frames is shown and the next one
    // begun; every frame marches a tenth of it.
    void marchHole(int frameStart);
    // The part of the hole's image the next frame marches, -1 if none.
    int nextHolePart() const;
    // The creatures, then the player; long frames in several slices.
    void updateCharacters();
    // The edges of the block the player's block action would act on, over the world.
    void outlineAimedBlock() const;
    void paceFrame(int frameStart) const;
    void endLoading();
};

extern GameWindow* mainWindow;
