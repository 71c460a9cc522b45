list(APPEND ORVALUNE_LOGIC_SOURCES
    src/characters/Redisplay.cpp
    src/characters/CameraController.cpp
    src/characters/FreeLook.cpp
    src/characters/ConsoleText.cpp
    src/characters/WorldCell.cpp
    src/characters/Bodies.cpp
    src/characters/BoxCollider.cpp
    src/characters/RayMarch.cpp
    src/characters/Player.cpp
    src/characters/PlayerDataFile.cpp
    src/characters/PlayerInput.cpp
    src/characters/PlayerPhysics.cpp
    src/characters/PlayerRaycast.cpp
    src/characters/Entity.cpp
    src/characters/EntityBody.cpp
)
