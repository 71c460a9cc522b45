#pragma once

#include <glm/vec3.hpp>

#include "render/Shader.h"
#include "render/Texture.h"

// A program, an optional texture and a flat colour; feeds the camera uniforms on every apply.
// Plain value: copies share the (unowned) shader and texture. GLUT thread only.
class Material {
  public:
    Texture* texture = nullptr;
    Shader* shaderProgram = nullptr;
    glm::vec3 color{};

    Material() = default;
    Material(Texture* t, Shader* s, const glm::vec3& col);

    void setColor(const glm::vec3& col);
    // Makes the program current, writes camMatrix, camPos and k, binds the texture.
    void apply();
};
