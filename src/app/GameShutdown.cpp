#include "app/GameShutdown.h"

#include <cstdlib>
#include <iostream>

#include "app/GameWindow.h"
#include "world/ShutdownSaves.h"

int closeGame() {
    if (mainWindow != nullptr) {
        // Cleared first, so that no callback reached during the shutdown finds a half-gone window.
        GameWindow* closing = mainWindow;
        mainWindow = nullptr;
        delete closing;
    }
    const std::string summary = shutdownSaveSummary(shutdownSaveFailures());
    if (!summary.empty()) {
        std::cerr << summary << std::endl;
    }
    return summary.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

void endGame() {
    const int status = closeGame();
    std::cout << std::flush;
    std::exit(status);
}
