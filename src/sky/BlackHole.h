#pragma once

#include <string>

#include <GL/glew.h>
#include <glm/vec3.hpp>

// The ray-marched black hole with its disk and stars, seen from a virtual camera that circles
// holePos; only the viewing direction follows the player. GLUT thread only.
class BlackHole {
  public:
    static constexpr float STEP = 0.05f; // ray-march step, written into the shader as STEP
    static constexpr int NSTEPS = 600;   // step budget of one ray
    static constexpr glm::vec3 holePos{0.0f, 0.5f, -16.0f};
    static constexpr float pathRadius = 15.0f;
    static constexpr float pathRate = 0.1f; // radians per second
    // Looking down the player's view, tilted so the hole below the path comes into sight.
    static constexpr glm::vec3 viewTilt{0.0f, -2.5f, 0.0f};
    static constexpr float fieldOfView = 90.0f; // degrees, vertical
    static constexpr const char* vertexPath = "./src/imports/shaders/vertexShader.glsl";
    static constexpr const char* fragmentPath = "./src/imports/shaders/fragmentShader.glsl";
    static constexpr const char* bgPath = "./src/imports/textures/bg.png";
    static constexpr const char* starPath = "./src/imports/textures/star_noise.png";
    static constexpr const char* diskPath = "./src/imports/textures/accretion_disk.png";

    int resLoc = -1;
    int timeLoc = -1;
    int bgLoc = -1;
    int starLoc = -1;
    int diskLoc = -1;
    int camPosLoc = -1;
    int camDirLoc = -1;
    int camUpLoc = -1;
    int fovLoc = -1;
    int camVelLoc = -1;
    int accDiskLoc = -1;
    int useDiskTexLoc = -1;
    int dopplerLoc = -1;
    int lorentzLoc = -1;
    int beamingLoc = -1;
    GLuint program = 0;
    GLuint bgTex = 0;
    GLuint starTex = 0;
    GLuint diskTex = 0;
    int useDisk = 1;
    int useDiskTexture = 1;
    int useDopplerLocationShift = 1;
    int useLorentzLocactionShift = 1;
    int useBeamingLocationVisual = 1;
    bool pulsating = false;

    BlackHole();
    BlackHole(int _useDisk, int _useDiskTexture, int _useDopplerLocationShift,
              int _useLorentzLocactionShift, int _useBeamingLocationVisual);
    ~BlackHole();
    BlackHole(const BlackHole&) = delete;
    BlackHole& operator=(const BlackHole&) = delete;

    void loadShaders();
    void getUniformLocations();
    // Needs program current (preDraw makes it so). Leaves texture unit 5 active.
    void setUniforms(const float& currentTime, float windowWidth, float windowHeight);
    void preDraw();

    // The virtual camera's position at time t (seconds).
    glm::vec3 cameraPosition(float t) const;
    // The direction the virtual camera looks for a player looking along orientation.
    static glm::vec3 viewDirection(const glm::vec3& orientation);
    // The fragment stage as the GL receives it: version line, STEP and NSTEPS, then file.
    static std::string composeFragmentSource(const std::string& file);
};
