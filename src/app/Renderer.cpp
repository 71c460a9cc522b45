/*
 * Owns the player camera: init creates it, render updates its matrix, the destructor frees it.
 * init must run first, since camera starts null.
 */
#include "app/Renderer.h"

#include "characters/Player.h"

Renderer::Renderer(float FOV, float near, float far) : FOV(FOV), near(near), far(far) {}

Renderer::~Renderer() {
    delete camera;
}

void Renderer::init(int width, int height) {
    camera = new Player(width, height, glm::vec3(START_X, START_Y, START_Z));
    camera->Orientation = glm::vec3(0.0f, -0.5f, 2.0f);
    camera->Up = glm::vec3(0.0f, 1.0f, 0.0f);
}

void Renderer::render() {
    camera->updateMatrix(FOV, near, far);
}
