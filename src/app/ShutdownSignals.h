#pragma once

// SIGINT, SIGTERM and SIGHUP end the game as closing the window does. The handler only sets a
// flag, which a GLUT timer looks at on the main thread; a second signal ends the process at once.
void installShutdownSignals();
bool shutdownRequested();
// GLUT timer callback: ends the game once a signal came, and otherwise looks again shortly.
void watchForShutdownSignal(int value);
