#pragma once

// The one way the game ends, whether the window was closed or a signal came. Main thread only.

// Destroys the window (every loaded chunk and the player file are saved) and returns the exit
// status: 0, or 1 after one summary line on standard error when any of those saves failed.
int closeGame();
// closeGame, then exits with its status.
[[noreturn]] void endGame();
