#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class Shader;
class World;

// Anything that looks at the world: holds the eye, builds the matrices and takes the input that
// the window routes to it. The base is a free-flying camera. Main thread only.
class CameraController {
  public:
    glm::vec3 Position;
    glm::vec3 Orientation{0.0f, 0.0f, -1.0f}; // not normalised: movement scales with its length
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    glm::mat4 cameraMatrix{1.0f}; // projection * view
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    float k = 0.0f; // curvature the chunk shader bends the world with
    float height;
    float width;
    float speed = 0.5f;
    float sensitivity = 1.0f;
    bool invertMouse = false; // dragging down looks up
    bool wireframe = false;

    static constexpr double CURVATURE_STEP = 0.01; // change of k per arrow key press

    CameraController(int width, int height, glm::vec3 position);

    void setDim(float w, float h);
    void updateMatrix(float FOVdeg, float nearPlane, float farPlane);
    // Uploads cameraMatrix to the named mat4 uniform of the current program. A GL call, so it
    // lives on the GL side, in render/CameraMatrix.cpp.
    void Matrix(Shader& shader, const char* uniform);
    glm::mat4 GetMatrix() const { return cameraMatrix; }

    virtual void keyboard(unsigned char key, int x, int y);
    virtual void keyboardUp(unsigned char key, int x, int y);
    virtual void specialKeys(int key, int x, int y);
    virtual void mouseClick(int button, int state, int x, int y);
    virtual void mouseMotion(int x, int y);
    virtual void update(float dt, World& w);
    // Declared last so it takes the last slots of the table, after the six operations.
    virtual ~CameraController() = default;
};
