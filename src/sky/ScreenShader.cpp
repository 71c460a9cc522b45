/*
 * Holds the two GLSL stages that copy a texture to the screen without altering its colours.
 * Attribute locations 0 and 1 must match those FullScreenQuad sets up.
 */
#include "sky/ScreenShader.h"

// The corners are already in clip space, so no matrix is applied; z = 0 gives depth 0.5 under the
// default depth range.
const char* const SCREEN_VERTEX_SOURCE = "#version 330 core\n"
                                         "layout(location = 0) in vec2 aPos;\n"
                                         "layout(location = 1) in vec2 aTexCoord;\n"
                                         "out vec2 vTexCoord;\n"
                                         "void main(){\n"
                                         "    vTexCoord = aTexCoord;\n"
                                         "    gl_Position = vec4(aPos, 0.0, 1.0);\n"
                                         "}\n";

const char* const SCREEN_FRAGMENT_SOURCE = "#version 330 core\n"
                                           "in vec2 vTexCoord;\n"
                                           "out vec4 FragColor;\n"
                                           "uniform sampler2D screenTexture;\n"
                                           "void main(){\n"
                                           "    FragColor = texture(screenTexture, vTexCoord);\n"
                                           "}\n";
