#pragma once

#include <array>
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "blocks/BlockIDs.h"
#include "characters/CameraController.h"

class Mesh;
class Shader;
class Texture;
class World;

// A wandering creature: walks, hops and places blocks by dice; drawn as a pyramid at its feet.
// Main thread only.
class Entity : public CameraController {
  public:
    static constexpr float Pwidth = 0.6f;
    static constexpr float Pheight = 1.8f;
    static constexpr float halfWidth = 0.3f;
    static const std::array<glm::vec3, 8> corners;
    static constexpr int WALK_ODDS = 2; // each direction is walked with a one-in-two chance
    static constexpr char BODY_VERTEX_SHADER[] = "./src/imports/shaders/default.vert";
    static constexpr char BODY_FRAGMENT_SHADER[] = "./src/imports/shaders/default.frag";

    bool moveForward = false;
    bool moveBackward = false;
    bool moveLeft = false;
    bool moveRight = false;
    bool jumpPressed = false;
    bool breakPressed = false;
    glm::vec3 acceleration{0.0f};
    glm::vec3 position;
    glm::vec3 velocity{0.0f};
    Mesh* selfMesh = nullptr;
    float entityInnerTimer = 0.0f;
    float cameraHeightOffset = 1.6f;
    bool onGround = false;
    bool canFly = false;
    bool canCollide = true;
    float jumpHeight;
    float MAX_RANGE;
    BlockID selectedBlock;
    float moveSpeed;
    float entityMovementInterval;
    int jump_chance_unlikelihood;
    int place_block_chance_unlikelyhood;
    bool can_place_block;
    // Where the rolls come from: the shared RandomGenerator unless a caller scripts them.
    std::function<int(int n)> rollDie;
    // The body's own program and image; released after the mesh that refers to them.
    Shader* bodyShader = nullptr;
    Texture* bodyTexture = nullptr;

    Entity(int width, int height, glm::vec3 startPos, const std::string& texturePath,
           float jumpHeight, float MAX_RANGE, BlockID selectedBlock, float moveSpeed,
           float entityMovementInterval, int jump_chance_unlikelihood,
           int place_block_chance_unlikelyhood, bool can_place_block);
    // Deletes the body (characters/EntityBody.h); its owner must have taken it out of the scene
    // first.
    ~Entity() override;

    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    void mouseMotion(int x, int y) override;
    void update(float dt, World& world) override;

    bool collides(const glm::vec3& pos, const World& world) const;
    bool isSolidBlock(const glm::vec3& worldPos, const World& world) const;
    void repositionCamera();
    bool raycastBreakBlock(World& world, float maxDistance);
};
