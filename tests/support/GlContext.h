#pragma once

// Creates one hidden GLUT window with a current GL context and loaded GL entry points.
// Safe to call more than once; aborts the test program when no display is available.
void initHiddenGlContext();
