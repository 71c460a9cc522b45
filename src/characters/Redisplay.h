#pragma once

#include <functional>

// Characters ask for the next frame through this hook, so they build and test without GLUT;
// the window installs glutPostRedisplay at start-up. Main thread only.
using RedisplayHandler = std::function<void()>;

void setRedisplayHandler(RedisplayHandler handler);
// Runs the installed handler; does nothing while none is installed.
void requestRedisplay();
