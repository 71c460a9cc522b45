#pragma once

// Opens one hidden GLUT window with a current GL context and loaded entry points; exits the
// program with a message when there is no display or GLEW fails.
void createHiddenGlWindow(const char* name);
