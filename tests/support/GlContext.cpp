/*
 * Opens a 64 by 64 GLUT window once per process and hides it; later calls return at once.
 */
#include "GlContext.h"

#include <cstdio>
#include <cstdlib>

#include <GL/glew.h>
#include <GL/freeglut.h>

void initHiddenGlContext() {
    static bool ready = false;
    if (ready) {
        return;
    }
    int argc = 1;
    char name[] = "orvalune-test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow("orvalune-test");
    glutHideWindow();
    // GLEW needs a current context, which glutCreateWindow has just made.
    if (glewInit() != GLEW_OK) {
        std::fprintf(stderr, "GLEW could not be initialised\n");
        std::exit(1);
    }
    ready = true;
}
