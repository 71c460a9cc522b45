#include "characters/Player.h"

#include <iostream>

#include "characters/PlayerDataFile.h"

Player::Player(int width, int height, glm::vec3 startPos)
    : CameraController(width, height, startPos), position(startPos) {
    PlayerRecord record{position, selectedBlock};
    if (!readPlayerRecord(PLAYER_FILE, record)) {
        std::cerr << "playerdata.txt not found, using defaults\n";
        return;
    }
    position = record.position;
    selectedBlock = record.selectedBlock;
}

Player::~Player() {
    if (!writePlayerRecord(PLAYER_FILE, PlayerRecord{position, selectedBlock})) {
        std::cerr << "Failed to open playerdata.txt for writing\n";
    }
}
