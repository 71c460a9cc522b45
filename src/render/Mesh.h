#pragma once

#include <vector>

#include <GL/glew.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "render/EBO.h"
#include "render/Material.h"
#include "render/VAO.h"
#include "render/VBO.h"

// One indexed triangle list on the GPU. Whoever creates a mesh owns it and removes it from the
// Scene before deleting it. GLUT thread only.
class Mesh {
  public:
    VAO vao;
    VBO* vbo = nullptr;
    EBO* ebo = nullptr;
    bool isTransparent = false;
    Material material;
    glm::mat4 modelMatrix{1.0f};

    // Sizes in bytes; layout gives the float count of each attribute, bound to locations 0, 1, ...
    Mesh(const glm::vec3& p, GLfloat* vertices, GLsizeiptr vertSize, GLuint* indices,
         GLsizeiptr indSize, const std::vector<int>& layout, const Material& mater);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    // Releases the GL buffers and vertex array, so rebuilt chunk meshes do not leak.
    virtual ~Mesh();

    virtual void Draw();

    void setPosition(const glm::vec3& p);
    void setTransparent();

  protected:
    // No GPU objects and no GL call, here or in the destructor: for stand-ins that only override
    // Draw.
    Mesh();
};
