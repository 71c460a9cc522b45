/*
 * Keeps one shared handler for announceVictory to call; installing another replaces it, and an
 * empty one silences it.
 */
#include "machines/Victory.h"

#include <utility>

namespace {

VictoryHandler& victoryHandler() {
    static VictoryHandler handler;
    return handler;
}

} // namespace

void setVictoryHandler(VictoryHandler handler) {
    victoryHandler() = std::move(handler);
}

void announceVictory() {
    if (victoryHandler()) {
        victoryHandler()();
    }
}
