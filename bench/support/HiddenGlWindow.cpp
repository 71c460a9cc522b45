/*
 * Opens a small GLUT window, hides it, loads the GL entry points and then installs the game's mesh
 * and creature hooks.
 */
#include "HiddenGlWindow.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "meshing/ChunkUpload.h"
#include "render/CreatureBody.h"

void createHiddenGlWindow(const char* name) {
    int argc = 1;
    // glutInit takes writable strings, so the name is copied.
    std::string program = name;
    char* argv[] = {program.data(), nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow(name);
    glutHideWindow();
    // GLEW needs a current context, so this can only follow glutCreateWindow.
    if (glewInit() != GLEW_OK) {
        std::fprintf(stderr, "GLEW could not be initialised\n");
        std::exit(1);
    }
    // As the window does: chunks show and release their meshes, creatures get bodies.
    installChunkUpload();
    installCreatureBodies();
}
