#pragma once

// The GLUT codes the characters react to, named here so characters/ builds without GLUT.
// Plain constants: any thread.
constexpr unsigned char KEY_ESCAPE = 27;
constexpr int SPECIAL_KEY_UP = 101;   // GLUT_KEY_UP
constexpr int SPECIAL_KEY_DOWN = 103; // GLUT_KEY_DOWN
constexpr int MOUSE_STATE_DOWN = 0;   // GLUT_DOWN
constexpr int MOUSE_WHEEL_UP = 3;     // freeglut reports wheel steps as buttons 3 and 4
constexpr int MOUSE_WHEEL_DOWN = 4;
