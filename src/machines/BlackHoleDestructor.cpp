#include "machines/BlackHoleDestructor.h"

#include <iostream>

#include "machines/Victory.h"
#include "world/Chunk.h"
#include "world/Notices.h"

namespace {

// Above the rocket that sits on the computer.
constexpr glm::ivec3 MARK_OFFSET{0, 2, 0};

} // namespace

MachineDefinition blackHoleDestructor() {
    const std::vector<BlockRequirement> cells = {
        // The computer's own layer: atoms on the sides, rockets on the diagonals.
        {1, 0, 0, BLOCK_ATOM},
        {-1, 0, 0, BLOCK_ATOM},
        {0, 0, 1, BLOCK_ATOM},
        {0, 0, -1, BLOCK_ATOM},
        {1, 0, 1, BLOCK_ROCKET_ICON},
        {-1, 0, 1, BLOCK_ROCKET_ICON},
        {1, 0, -1, BLOCK_ROCKET_ICON},
        {-1, 0, -1, BLOCK_ROCKET_ICON},
        // A rocket above and below; the lower one ringed by atoms.
        {0, 1, 0, BLOCK_ROCKET_ICON},
        {0, -1, 0, BLOCK_ROCKET_ICON},
        {1, -1, 0, BLOCK_ATOM},
        {-1, -1, 0, BLOCK_ATOM},
        {0, -1, 1, BLOCK_ATOM},
        {0, -1, -1, BLOCK_ATOM},
    };
    return {"Black Hole Destructor", BLOCK_COMPUTER, cells, BLOCK_WTF, MARK_OFFSET, true};
}

void fireBlackHoleDestructor(Chunk* chunk, int x, int y, int z) {
    std::cout << "\033[32m" << VICTORY_TEXT << "\033[0m" << std::endl;
    postNotice(NoticeKind::Machine, VICTORY_HEADLINE);
    chunk->setBlock(x + MARK_OFFSET.x, y + MARK_OFFSET.y, z + MARK_OFFSET.z, BLOCK_WTF);
    announceVictory();
}
