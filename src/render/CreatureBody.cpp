/*
 * Gives an entity its shader, texture and pyramid mesh, keeps the pyramid at the entity's position
 * and frees all three again. The entity's own pointers are the state shared by these functions,
 * which are reached through the hooks set in installCreatureBodies.
 */
#include "render/CreatureBody.h"

#include "characters/Entity.h"
#include "characters/EntityBody.h"
#include "render/Material.h"
#include "render/primitives/PyramidMesh.h"

void makeCreatureBody(Entity& entity, const std::string& texturePath) {
    entity.bodyShader = new Shader(Entity::BODY_VERTEX_SHADER, Entity::BODY_FRAGMENT_SHADER);
    entity.bodyTexture =
        new Texture(texturePath.c_str(), GL_TEXTURE_2D, GL_TEXTURE0, GL_UNSIGNED_BYTE);
    const Material material(entity.bodyTexture, entity.bodyShader, glm::vec3(1.0f));
    entity.selfMesh = new PyramidMesh(entity.position, material);
}

void moveCreatureBody(Entity& entity) {
    if (entity.selfMesh != nullptr) {
        entity.selfMesh->setPosition(entity.position);
    }
}

void releaseCreatureBody(Entity& entity) {
    // The mesh goes first because its material holds the same texture and shader pointers. Nulling
    // each pointer lets a second release do nothing.
    delete entity.selfMesh;
    entity.selfMesh = nullptr;
    if (entity.bodyTexture != nullptr) {
        entity.bodyTexture->Delete();
        delete entity.bodyTexture;
        entity.bodyTexture = nullptr;
    }
    if (entity.bodyShader != nullptr) {
        entity.bodyShader->Delete();
        delete entity.bodyShader;
        entity.bodyShader = nullptr;
    }
}

void installCreatureBodies() {
    setEntityBodyHandlers(makeCreatureBody, moveCreatureBody, releaseCreatureBody);
}
