#include <iostream>

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "app/Banner.h"
#include "app/GameWindow.h"
#include "app/ShutdownSignals.h"

int main(int argc, char** argv) {
    // Before anything is loaded: a signal from here on ends the game with everything saved.
    installShutdownSignals();
    printBanner(std::cout);
    GameWindow* window =
        new GameWindow(GameWindow::DEFAULT_WIDTH, GameWindow::DEFAULT_HEIGHT, argc, argv);
    mainWindow = window;
    if (!window->healthy) {
        return 1; // the message is out; there is no GL to draw with
    }
    window->init();
    watchForShutdownSignal(0);
    glutMainLoop();
    return 0;
}
