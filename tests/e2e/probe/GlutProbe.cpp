// A stand-in GLUT window for checking the end-to-end harness itself: it reports on standard
// output every input event it receives, so the harness can prove that its keys, drags and
// polite close arrive the way the game would see them.
#include <GL/freeglut.h>

#include <cstdio>

namespace {

// Flushed at once: the harness reads the output while the probe runs.
template <typename... Args> void report(const char* format, Args... args) {
    std::printf(format, args...);
    std::fflush(stdout);
}

void display() {
    static bool first = true;
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    if (first) {
        first = false;
        report("probe: drawn\n");
    }
}

void keyDown(unsigned char key, int, int) {
    report("probe: key down %d\n", key);
}
void keyUp(unsigned char key, int, int) {
    report("probe: key up %d\n", key);
}
void special(int key, int, int) {
    report("probe: special %d\n", key);
}
void button(int b, int state, int x, int y) {
    report("probe: button %d %d %d %d\n", b, state, x, y);
}
void motion(int x, int y) {
    report("probe: drag %d %d\n", x, y);
}
void closing() {
    report("probe: closing\n");
}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow(argc > 1 ? argv[1] : "Orvalune");
    glutDisplayFunc(display);
    glutKeyboardFunc(keyDown);
    glutKeyboardUpFunc(keyUp);
    glutSpecialFunc(special);
    glutMouseFunc(button);
    glutMotionFunc(motion);
    glutCloseFunc(closing);
    glutMainLoop();
    return 0;
}
