/*
 * Ties the player's lifetime to its saved file. Construction enters the position in the body list
 * and loads position and selected block; destruction leaves the list and writes both back. In
 * between, saveLater compares the formatted record with savedText and hands over only a changed
 * text. saveAtClose does this one last time and sets savedAtClose, after which the destructor no
 * longer writes but only reports a failed save.
 */
#include "characters/Player.h"

#include <iostream>

#include "characters/Bodies.h"
#include "characters/PlayerDataFile.h"
#include "world/DamagedFile.h"
#include "world/Leftovers.h"
#include "world/SaveWriter.h"
#include "world/ShutdownSaves.h"

namespace {

// Keeps the file aside before the game writes a new one, and finishes the line that says why.
void keepDamagedPlayerFile(const std::string& problem, bool move) {
    std::string reason;
    const std::string kept = keepDamagedFile(PLAYER_FILE_NAME, move, reason);
    std::cerr << problem << "; "
              << (kept.empty() ? "it could not be kept aside: " + reason
                               : "the original is kept as " + kept)
              << std::endl;
}

} // namespace

Player::Player(int width, int height, glm::vec3 startPos)
    : CameraController(width, height, startPos), position(startPos) {
    addBody(&position);
    // A write cut short by a kill, or anything else at the temporary's name, goes before the
    // game writes the file again.
    std::string reason;
    if (!clearLeftover(std::string(PLAYER_FILE) + ".tmp", reason)) {
        std::cerr << "Could not remove " << PLAYER_FILE_NAME << ".tmp: " << reason << std::endl;
    }
    // The record starts from the defaults, so each field the reader leaves alone keeps the start
    // position or the empty hand.
    PlayerRecord record{position, selectedBlock};
    const PlayerFileRead read = readPlayerRecord(PLAYER_FILE, record);
    if (read.status == PlayerFileStatus::Missing) {
        std::cerr << "playerdata.txt not found, using defaults\n";
        return;
    }
    if (read.status == PlayerFileStatus::Unreadable) {
        keepDamagedPlayerFile("Could not read playerdata.txt (" + read.detail + "), using defaults",
                              true);
        return;
    }
    // After a faulty read savedText stays empty. A formatted record is never empty, so the next
    // saveLater is sure to hand over a complete file.
    if (!read.detail.empty()) {
        keepDamagedPlayerFile(std::string(PLAYER_FILE_NAME) + " " + read.detail, false);
    } else {
        // Formatted anew rather than kept as read, so a file that differs only in spacing or
        // trailing text does not count as changed.
        savedText = formatPlayerRecord(record);
    }
    position = record.position;
    selectedBlock = record.selectedBlock;
}

Player::~Player() {
    removeBody(&position);
    if (savedAtClose) {
        // The writer owns the file by now. A failure can be reported here only if it was recorded
        // before the player is destroyed.
        if (shutdownSaveFailures().failed(PLAYER_FILE)) {
            std::cerr << "Failed to open playerdata.txt for writing\n";
        }
        return;
    }
    std::string reason;
    if (!writePlayerRecord(PLAYER_FILE, PlayerRecord{position, selectedBlock}, reason)) {
        std::cerr << "Failed to open playerdata.txt for writing\n";
        noteShutdownSaveFailure(PLAYER_FILE_NAME, reason, SavedFileKind::OtherFile);
    }
}

void Player::saveLater(SaveWriter& writer) {
    std::string text = formatPlayerRecord(PlayerRecord{position, selectedBlock});
    if (text != savedText) {
        writer.put(PLAYER_FILE, std::vector<std::uint8_t>(text.begin(), text.end()));
        // Noted at hand-over, not after the write, so calling again with an unmoved player queues
        // nothing twice.
        savedText = std::move(text);
    }
}

void Player::saveAtClose(SaveWriter& writer) {
    saveLater(writer);
    savedAtClose = true;
}
