#pragma once

// Opens one hidden GLUT window with a current GL context and loaded entry points; exits the
// program with a message when there is no display or GLEW fails. Chunks then show and release
// their meshes through meshing's upload and creatures get bodies, as in the game.
void createHiddenGlWindow(const char* name);
