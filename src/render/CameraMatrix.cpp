// The camera's one GL call lives with the render code, so characters/ builds without GL.
#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "characters/CameraController.h"
#include "render/Shader.h"

void CameraController::Matrix(Shader& shader, const char* uniform) {
    glUniformMatrix4fv(glGetUniformLocation(shader.ID, uniform), 1, GL_FALSE,
                       glm::value_ptr(cameraMatrix));
}
