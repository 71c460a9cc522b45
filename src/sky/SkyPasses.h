#pragma once

#include <functional>

#include <GL/glew.h>

class BlackHole;
class FullScreenQuad;
class HoleFBO;

// The sky steps of a frame, called by the window. GLUT thread only.

// How many parts an image of the hole is ray-marched in, one part per frame.
constexpr int HOLE_IMAGE_PARTS = 10;

// Whether the 64-pixel square (column, row from the bottom left) of an image is marched in part.
bool inHolePart(int column, int row, int part);

// Ray-marches the hole into target over the whole width x height; leaves the window's
// framebuffer bound, the hole's program current and texture unit 5 active. Depth testing and
// depth writes are expected off.
void renderHoleInto(BlackHole& hole, HoleFBO& target, FullScreenQuad& quad, float time, int width,
                    int height);

// Starts a new image in target: sets the hole's uniforms for time and the camera as it is now,
// so every part of the image is marched from the same moment and view. The target is not
// cleared: a square no part marches keeps what it held. Leaves the window's framebuffer bound.
void beginHoleImage(BlackHole& hole, HoleFBO& target, float time, int width, int height);
// Ray-marches part (0 ... HOLE_IMAGE_PARTS - 1) of the image begun in target: tiles spread over
// the whole target, so each part costs about a tenth of a whole image. Every pixel is marched
// exactly as a whole image would march it. Leaves the window's framebuffer bound, scissoring
// off, the hole's program current and texture unit 5 active. When wanted is given, only the
// tiles (64-pixel squares by column and row from the bottom left) it accepts are marched.
void renderHolePart(BlackHole& hole, HoleFBO& target, FullScreenQuad& quad, int part, int width,
                    int height, const std::function<bool(int column, int row)>& wanted = {});

// Lays the target's last image over the window as the sky; leaves program 0 current and unit 0
// active with the target's texture bound. Depth testing and depth writes are expected off.
void compositeSky(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target,
                  FullScreenQuad& quad, int width, int height);
// Around draws of the quad, the same laid at the far plane behind what is already drawn: only
// pixels that still hold the cleared depth get the sky, so the world drawn before covers it.
// beginSkyBehind sets the state (blending off), the program and the target's texture;
// endSkyBehind leaves program 0 current, blending on, depth testing on with GL_LESS, depth
// writes on and the full depth range.
void beginSkyBehind(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target, int width,
                    int height);
void endSkyBehind();
