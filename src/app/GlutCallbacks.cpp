#include "app/GlutCallbacks.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "app/GameShutdown.h"
#include "app/GameWindow.h"
#include "app/Hud.h"
#include "app/WindowKeys.h"
#include "characters/CameraController.h"
#include "render/ActiveCamera.h"

static_assert(WINDOW_KEY_F1 == GLUT_KEY_F1 && WINDOW_KEY_F2 == GLUT_KEY_F2 &&
              WINDOW_KEY_F3 == GLUT_KEY_F3 && WINDOW_KEY_LEFT == GLUT_KEY_LEFT &&
              WINDOW_KEY_RIGHT == GLUT_KEY_RIGHT);

void Pkeyboard(unsigned char key, int x, int y) {
    if (mainWindow != nullptr && mainWindow->hud != nullptr) {
        if (const std::optional<WindowAction> action = windowActionForKey(key)) {
            mainWindow->hud->act(*action);
        }
    }
    if (CameraController* cam = getCam()) {
        cam->keyboard(key, x, y);
    }
}

void PkeyboardUp(unsigned char key, int x, int y) {
    if (CameraController* cam = getCam()) {
        cam->keyboardUp(key, x, y);
    }
}

void PspecialKeys(int key, int x, int y) {
    // The window's own keys; the camera still hears them (and asks for the next frame).
    if (mainWindow != nullptr && mainWindow->hud != nullptr) {
        if (const std::optional<WindowAction> action = windowActionForSpecialKey(key)) {
            mainWindow->hud->act(*action);
        }
    }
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
