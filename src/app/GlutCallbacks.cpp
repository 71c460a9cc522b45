#include "app/GlutCallbacks.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "app/GameShutdown.h"
#include "app/GameWindow.h"
#include "app/Hud.h"
#include "app/KeyBindings.h"
#include "app/WindowKeys.h"
#include "characters/CameraController.h"
#include "render/ActiveCamera.h"

static_assert(WINDOW_KEY_F1 == GLUT_KEY_F1 && WINDOW_KEY_F2 == GLUT_KEY_F2 &&
              WINDOW_KEY_F3 == GLUT_KEY_F3 && WINDOW_KEY_F11 == GLUT_KEY_F11 &&
              WINDOW_KEY_LEFT == GLUT_KEY_LEFT && WINDOW_KEY_RIGHT == GLUT_KEY_RIGHT);

namespace {

// What a key the player's settings leave without an action hands on: nothing the characters
// react to, so that a key moved elsewhere no longer acts.
constexpr unsigned char IDLE_KEY = 0;
constexpr int IDLE_SPECIAL_KEY = 0;

void windowActs(const std::optional<WindowAction>& action) {
    if (!action || mainWindow == nullptr || mainWindow->hud == nullptr) {
        return;
    }
    if (*action == WindowAction::FullScreen) {
        mainWindow->toggleFullScreen();
    } else {
        mainWindow->hud->act(*action);
    }
}

} // namespace

// The player's keys reach the window and the characters as the keys they know by default.
void Pkeyboard(unsigned char pressed, int x, int y) {
    const unsigned char key = activeKeyBindings().characterFor(pressed).value_or(IDLE_KEY);
    windowActs(windowActionForKey(key));
    if (CameraController* cam = getCam()) {
        cam->keyboard(key, x, y);
    }
}

void PkeyboardUp(unsigned char pressed, int x, int y) {
    if (CameraController* cam = getCam()) {
        cam->keyboardUp(activeKeyBindings().characterFor(pressed).value_or(IDLE_KEY), x, y);
    }
}

void PspecialKeys(int pressed, int x, int y) {
    const int key = activeKeyBindings().specialFor(pressed).value_or(IDLE_SPECIAL_KEY);
    // The window's own keys; the camera still hears them (and asks for the next frame).
    windowActs(windowActionForSpecialKey(key));
    if (CameraController* cam = getCam()) {
        cam->specialKeys(key, x, y);
    }
}

void PmouseClick(int button, int state, int x, int y) {
    if (CameraController* cam = getCam()) {
        cam->mouseClick(button, state, x, y);
    }
}

void PmouseMotion(int x, int y) {
    if (CameraController* cam = getCam()) {
        cam->mouseMotion(x, y);
    }
}

void Pdisp() {
    if (mainWindow != nullptr) {
        mainWindow->display();
    }
}

void reshapeCallback(int width, int height) {
    glViewport(0, 0, width, height);
    if (CameraController* cam = getCam()) {
        cam->setDim(static_cast<float>(width), static_cast<float>(height));
    }
    if (mainWindow != nullptr) {
        mainWindow->resize(width, height);
    }
}

void onClose() {
    // GLUT may destroy the window again while the process exits; by then the game has ended.
    if (mainWindow != nullptr) {
        endGame();
    }
}
