#pragma once

#include <array>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "blocks/BlockIDs.h"
#include "characters/CameraController.h"

class SaveWriter;

// Shown on screen when the block action meets no block within reach.
inline constexpr const char* NOTHING_IN_REACH = "Nothing within reach";
class World;

// The character the user controls: keys set flags, playerPerFrame turns them into movement,
// collision and the block action. Main thread only.
class Player : public CameraController {
  public:
    static constexpr float Pwidth = 0.6f;
    static constexpr float Pheight = 1.8f;
    static constexpr float halfWidth = 0.3f;
    static constexpr float jumpHeight = 6.5f; // a jump's upward speed, units per second
    static constexpr float moveIncrease = 2.0f;
    static constexpr float MAX_RANGE = 5.0f;      // reach of the block action
    static constexpr float MIN_MOVE_SPEED = 5.0f; // the wheel never slows walking below this
    // The player tunes the bend in steps a hundred times finer than the base camera's.
    static constexpr double FINE_CURVATURE_STEP = 0.0001;
    static const std::array<glm::vec3, 8> corners;

    float moveSpeed = 6.0f;
    bool moveForward = false;
    bool moveBackward = false;
    bool moveLeft = false;
    bool moveRight = false;
    bool jumpPressed = false;
    bool descendPressed = false; // key x held: a flying player sinks
    bool breakPressed = false;
    BlockID selectedCBlock = BLOCK_AIR;
    BlockID selectedBlock = BLOCK_AIR;
    glm::vec3 position;
    glm::vec3 velocity{0.0f};
    glm::vec3 acceleration{0.0f};
    float cameraHeightOffset = 1.6f;
    bool onGround = false;
    bool canFly = true;
    bool canCollide = true;
    // The player file's text as last read or handed to a save; empty when unknown.
    std::string savedText;
    bool savedAtClose = false;

    // The members live in four files: construction, destruction and saving in Player.cpp, the
    // input handlers in PlayerInput.cpp, the frame step and collision in PlayerPhysics.cpp, the
    // block action in PlayerRaycast.cpp.

    // Reads ./playerdata.txt (a damaged one is reported and kept aside); the destructor writes
    // it.
    Player(int width, int height, glm::vec3 startPos);
    ~Player() override;
    Player(const Player&) = delete; // the body list holds the address of position
    Player& operator=(const Player&) = delete;
    // Hands the player file to writer when its text changed since it was last read or handed.
    void saveLater(SaveWriter& writer);
    // The close's save: as saveLater, ahead of the unchanged chunks that the world hands over
    // next; the destructor then leaves the file to writer.
    void saveAtClose(SaveWriter& writer);

    void keyboard(unsigned char key, int x, int y) override;
    void keyboardUp(unsigned char key, int x, int y) override;
    void specialKeys(int key, int x, int y) override;
    void mouseClick(int button, int state, int x, int y) override;
    void mouseMotion(int x, int y) override;
    void update(float dt, World& world) override;

    void playerPerFrame(float dt, World& world);
    bool collides(const glm::vec3& pos, const World& world) const;
    bool isSolidBlock(const glm::vec3& worldPos, const World& world) const;
    void repositionCamera();
    bool raycastBreakBlock(World& world, float maxDistance);
    // The world block coordinates of the block the action's ray meets within maxDistance, the
    // block raycastBreakBlock would act on; nothing when it meets none.
    std::optional<glm::ivec3> aimedBlock(const World& world, float maxDistance) const;
    // A box that starts the frame inside blocks (a machine's product, a chunk read from its file)
    // moves up to the nearest level where it is free; nothing happens with collision off.
    void liftOutOfBlocks(const World& world);
};
