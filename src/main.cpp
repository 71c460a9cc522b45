#include <cstdlib>
#include <exception>
#include <iostream>

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "app/AssetCheck.h"
#include "app/Banner.h"
#include "app/GameWindow.h"
#include "app/ShutdownSignals.h"
#include "render/AssetPath.h"
#include "world/WorldLock.h"

namespace {

// A failure nothing caught (a file gone since start-up, a broken registry lookup) ends the game
// with its message on one line and status 1, not with an abort.
[[noreturn]] void endOnUncaughtException() {
    std::string what = "an unknown error";
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
    }
    std::cout.flush();
    std::cerr << what << std::endl;
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv) {
    // Before anything is loaded: a signal from here on ends the game with everything saved.
    installShutdownSignals();
    // Before anything of the world is read or written, and before the banner, so that a second
    // game on the same world says only why it stops. Held until the process ends.
    const WorldLock lock(".");
    if (lock.state() == WorldLock::State::Busy) {
        std::cerr << lock.busyMessage() << std::endl;
        return 1;
    }
    printBanner(std::cout);
    useSourceTreeAssetsIfNeeded(ORVALUNE_SOURCE_TREE);
    if (const std::string missing = checkAssets(requiredAssets()); !missing.empty()) {
        std::cerr << missing << std::endl;
        return 1;
    }
    std::set_terminate(endOnUncaughtException);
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
