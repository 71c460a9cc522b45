/*
 * Once the interval has passed, saves the world's changes and then the player through the same
 * writer.
 */
#include "app/Autosave.h"

#include "characters/Player.h"
#include "world/World.h"

void Autosave::tick(int nowMs, World& world, CameraController* camera) {
    if (nowMs - lastPassMs < INTERVAL_MS) {
        return;
    }
    lastPassMs = nowMs;
    world.autosave();
    // Null for a null camera or one that is not a Player; then only the world is saved.
    if (auto* player = dynamic_cast<Player*>(camera)) {
        player->saveLater(world.writer);
    }
}
