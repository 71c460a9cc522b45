/*
 * Ties a shader program to an optional texture and a colour. Texture use and colour are written
 * when they are set, while the camera values and the texture binding are renewed in apply before a
 * draw.
 */
#include "render/Material.h"

#include <glm/gtc/type_ptr.hpp>

#include "characters/CameraController.h"
#include "render/ActiveCamera.h"

Material::Material(Texture* t, Shader* s, const glm::vec3& col) : texture(t), shaderProgram(s) {
    if (shaderProgram != nullptr) {
        if (texture != nullptr) {
            shaderProgram->Activate();
            texture->texUnit(*shaderProgram, "tex0", 0);
            texture->texUnit(*shaderProgram, "useTexture", 1);
        } else {
            GLint location = glGetUniformLocation(shaderProgram->ID, "useTexture");
            // glUniform calls write to the current program, so it has to be activated first;
            // looking up a location does not need that.
            shaderProgram->Activate();
            glUniform1i(location, 0);
        }
    }
    setColor(col);
}

void Material::setColor(const glm::vec3& col) {
    // The colour is stored even without a program, but apply does not send it again.
    color = col;
    if (shaderProgram == nullptr) {
        return;
    }
    shaderProgram->Activate();
    glUniform4f(glGetUniformLocation(shaderProgram->ID, "color"), col.r, col.g, col.b, 1.0f);
}

void Material::apply() {
    if (shaderProgram == nullptr) {
        return;
    }
    shaderProgram->Activate();
    // Before the renderer has a camera there is nothing to look from; draw with the old values.
    if (CameraController* cam = getCam()) {
        cam->Matrix(*shaderProgram, "camMatrix");
        glUniform3fv(glGetUniformLocation(shaderProgram->ID, "camPos"), 1,
                     glm::value_ptr(cam->Position));
        glUniform1f(glGetUniformLocation(shaderProgram->ID, "k"), cam->k);
    }
    if (texture != nullptr) {
        texture->Bind();
    }
}
