/*
 * Uploads indexed vertices, records their layout in a vertex array and draws them at a position
 * held in the model matrix. The constructor fills the buffers, and Draw needs only the vertex
 * array, the index count and the material.
 */
#include "render/Mesh.h"

#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "characters/CameraController.h"
#include "render/ActiveCamera.h"

Mesh::Mesh(const glm::vec3& p, GLfloat* vertices, GLsizeiptr vertSize, GLuint* indices,
           GLsizeiptr indSize, const std::vector<int>& layout, const Material& mater)
    : material(mater) {
    vao.Bind();
    vbo = new VBO(vertices, vertSize);
    ebo = new EBO(indices, indSize);
    vbo->Bind();
    ebo->Bind();

    GLsizeiptr floatsPerVertex = 0;
    for (int components : layout) {
        floatsPerVertex += components;
    }
    // Attributes are interleaved floats. A layout of 3, 3, 2 gives a stride of 32 bytes and
    // offsets 0, 12 and 24.
    const GLsizeiptr stride = floatsPerVertex * static_cast<GLsizeiptr>(sizeof(GLfloat));
    std::uintptr_t offset = 0;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        vao.LinkAttrib(*vbo, static_cast<GLuint>(i), static_cast<GLuint>(layout[i]), GL_FLOAT,
                       stride, reinterpret_cast<void*>(offset));
        offset += static_cast<std::uintptr_t>(layout[i]) * sizeof(GLfloat);
    }

    // The element buffer is unbound only after the VAO, so the VAO keeps it.
    vao.Unbind();
    vbo->Unbind();
    ebo->Unbind();

    setPosition(p);
}

// With no vertex array name and null buffers, the destructor skips each of its GL calls.
Mesh::Mesh() : vao(VAO::NoName{}) {}

Mesh::~Mesh() {
    if (vbo != nullptr) {
        vbo->Delete();
        delete vbo;
    }
    if (ebo != nullptr) {
        ebo->Delete();
        delete ebo;
    }
    if (vao.ID != 0) {
        vao.Delete();
    }
}

void Mesh::Draw() {
    if (material.shaderProgram == nullptr) {
        return;
    }
    if (isTransparent) {
        // Depth testing stays on, but a transparent mesh writes no depth, so it cannot hide what
        // is drawn after it. The mask is restored below for later meshes.
        glDepthMask(GL_FALSE);
    }
    material.apply();
    glUniformMatrix4fv(glGetUniformLocation(material.shaderProgram->ID, "model"), 1, GL_FALSE,
                       glm::value_ptr(modelMatrix));
    vao.Bind();
    CameraController* cam = getCam();
    GLenum mode = cam != nullptr && cam->wireframe ? GL_LINES : GL_TRIANGLES;
    glDrawElements(mode, ebo->count, GL_UNSIGNED_INT, nullptr);
    if (isTransparent) {
        glDepthMask(GL_TRUE);
    }
}

void Mesh::setPosition(const glm::vec3& p) {
    modelMatrix = glm::translate(glm::mat4(1.0f), p);
}

void Mesh::setTransparent() {
    isTransparent = true;
}
