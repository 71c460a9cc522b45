/*
 * Draws its sky with one shader program fed by three textures and a set of camera and effect
 * uniforms. Construction loads the program and textures, then looks up the uniform locations. For
 * each frame preDraw must come before setUniforms, because uniforms go to whichever program is
 * current. The eye follows a path computed from time, while only the view direction comes from the
 * player's camera.
 */
#include "sky/BlackHole.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "characters/CameraController.h"
#include "render/ActiveCamera.h"
#include "sky/ShaderLoader.h"

BlackHole::BlackHole() : BlackHole(1, 1, 1, 1, 1) {}

BlackHole::BlackHole(int _useDisk, int _useDiskTexture, int _useDopplerLocationShift,
                     int _useLorentzLocactionShift, int _useBeamingLocationVisual) {
    pulsating = false;
    // The locations belong to the linked program, so loading has to come first.
    loadShaders();
    getUniformLocations();
    useDisk = _useDisk;
    useDiskTexture = _useDiskTexture;
    useDopplerLocationShift = _useDopplerLocationShift;
    useLorentzLocactionShift = _useLorentzLocactionShift;
    useBeamingLocationVisual = _useBeamingLocationVisual;
}

BlackHole::~BlackHole() {
    if (program != 0) {
        glDeleteProgram(program);
    }
    // Names of 0 are skipped, so loads that gave nothing cause no GL call.
    for (GLuint texture : {bgTex, starTex, diskTex}) {
        if (texture != 0) {
            glDeleteTextures(1, &texture);
        }
    }
}

std::string BlackHole::composeFragmentSource(const std::string& file) {
    char defines[64];
    // %f always prints a decimal point, so a step of 1 becomes 1.000000, a float literal in GLSL,
    // where a bare 1 would be an integer. snprintf cuts the text at the buffer's size, so longer
    // defines need a larger array.
    std::snprintf(defines, sizeof defines, "#define STEP %f\n#define NSTEPS %d\n",
                  static_cast<double>(STEP), NSTEPS);
    // The defines go in front of the file's text before the conversion, which therefore sees both
    // as one source.
    return webGLtoOpenGL(defines + file);
}

void BlackHole::loadShaders() {
    const std::string vertCode = loadFile(vertexPath);
    const std::string fragCode = composeFragmentSource(loadFile(fragmentPath));
    program = createProgram(vertCode.c_str(), fragCode.c_str(), vertexPath, fragmentPath);
    bgTex = loadTexture(bgPath);
    starTex = loadTexture(starPath);
    diskTex = loadTexture(diskPath);
}

void BlackHole::getUniformLocations() {
    // A name the linked program does not use gives -1, and glUniform calls ignore that location,
    // so unused uniforms need no special case.
    resLoc = glGetUniformLocation(program, "resolution");
    timeLoc = glGetUniformLocation(program, "time");
    bgLoc = glGetUniformLocation(program, "bg_texture");
    starLoc = glGetUniformLocation(program, "star_texture");
    diskLoc = glGetUniformLocation(program, "disk_texture");
    camPosLoc = glGetUniformLocation(program, "cam_pos");
    camDirLoc = glGetUniformLocation(program, "cam_dir");
    camUpLoc = glGetUniformLocation(program, "cam_up");
    fovLoc = glGetUniformLocation(program, "fov");
    camVelLoc = glGetUniformLocation(program, "cam_vel");
    accDiskLoc = glGetUniformLocation(program, "accretion_disk");
    useDiskTexLoc = glGetUniformLocation(program, "use_disk_texture");
    dopplerLoc = glGetUniformLocation(program, "doppler_shift");
    lorentzLoc = glGetUniformLocation(program, "lorentz_transform");
    beamingLoc = glGetUniformLocation(program, "beaming");
}

// The angle is in radians and grows evenly with t. Normally the eye circles holePos in the xy
// plane, starting at pathRadius along +x when t is 0. When pulsating it swings along z instead,
// starting at holePos itself and passing through it twice a cycle.
glm::vec3 BlackHole::cameraPosition(float t) const {
    const float a = pathRate * t;
    if (pulsating) {
        return {holePos.x, holePos.y, holePos.z + pathRadius * std::sin(a)};
    }
    return {holePos.x + pathRadius * std::cos(a), holePos.y + pathRadius * std::sin(a), holePos.z};
}

glm::vec3 BlackHole::viewDirection(const glm::vec3& orientation) {
    // The limit is on the squared length, so sums shorter than about 0.000001 take the fallback;
    // normalizing a zero vector would divide by zero.
    const glm::vec3 dir = orientation + viewTilt;
    // A player looking straight along -viewTilt would give a zero vector and a black sky.
    if (glm::dot(dir, dir) < 1e-12f) {
        return {0.0f, -1.0f, 0.0f};
    }
    return glm::normalize(dir);
}

void BlackHole::setUniforms(const float& currentTime, float windowWidth, float windowHeight) {
    // With no program current every glUniform call would only raise GL_INVALID_OPERATION.
    const bool haveProgram = program != 0;
    if (haveProgram) {
        const CameraController* cam = getCam();
        // Without a camera the view looks along -z, so the sky can still be drawn.
        const glm::vec3 orientation = cam != nullptr ? cam->Orientation : glm::vec3(0, 0, -1);
        const glm::vec3 pos = cameraPosition(currentTime);
        const glm::vec3 dir = viewDirection(orientation);
        glUniform3fv(camPosLoc, 1, glm::value_ptr(pos));
        glUniform3fv(camDirLoc, 1, glm::value_ptr(dir));
        glUniform3f(camUpLoc, 0.0f, 1.0f, 0.0f);
        glUniform1f(fovLoc, fieldOfView);
        glUniform3f(camVelLoc, 0.0f, 0.0f, 0.0f);
        glUniform1i(accDiskLoc, useDisk);
        glUniform1i(useDiskTexLoc, useDiskTexture);
        glUniform1i(dopplerLoc, useDopplerLocationShift);
        glUniform1i(lorentzLoc, useLorentzLocactionShift);
        glUniform1i(beamingLoc, useBeamingLocationVisual);
        glUniform2f(resLoc, windowWidth, windowHeight);
        glUniform1f(timeLoc, currentTime);
    }
    // The sky's samplers keep units of their own, clear of unit 0 that the scene and composite use.
    const struct {
        int unit;
        GLuint texture;
        int location;
    } samplers[] = {{3, bgTex, bgLoc}, {4, starTex, starLoc}, {5, diskTex, diskLoc}};
    // Textures are bound even without a program. Each sampler gets the plain unit number, such as
    // 3, while glActiveTexture needs GL_TEXTURE0 + 3. Unit 5 is left active, so later code must
    // select its own unit before binding.
    for (const auto& s : samplers) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(s.unit));
        glBindTexture(GL_TEXTURE_2D, s.texture);
        if (haveProgram) {
            glUniform1i(s.location, s.unit);
        }
    }
}

void BlackHole::preDraw() {
    // Only colour is cleared; the depth buffer keeps its contents.
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
}
