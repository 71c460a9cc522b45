#pragma once

#include <GL/glew.h>

class BlackHole;
class FullScreenQuad;
class HoleFBO;

// The two sky steps of a frame, one call each from the window. GLUT thread only; depth testing
// and depth writes are expected off.

// Ray-marches the hole into target over the whole width x height; leaves the window's
// framebuffer bound, the hole's program current and texture unit 5 active.
void renderHoleInto(BlackHole& hole, HoleFBO& target, FullScreenQuad& quad, float time, int width,
                    int height);

// Lays the target's last image over the window as the sky; leaves program 0 current and unit 0
// active with the target's texture bound.
void compositeSky(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target,
                  FullScreenQuad& quad, int width, int height);
