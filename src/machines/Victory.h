#pragma once

#include <functional>

// The destructor's victory reaches the window through this hook, so the machines build and test
// without one; the application installs a handler that calls mainWindow->setWin() at start-up.
// Main thread only.
using VictoryHandler = std::function<void()>;

void setVictoryHandler(VictoryHandler handler);
// Runs the installed handler; does nothing while none is installed.
void announceVictory();
