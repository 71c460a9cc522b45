#pragma once

// Characters ask for the next frame through this hook, so they build and test without GLUT;
// the window installs glutPostRedisplay at start-up. Main thread only.
using RedisplayHandler = void (*)();

void setRedisplayHandler(RedisplayHandler handler);
void requestRedisplay();
