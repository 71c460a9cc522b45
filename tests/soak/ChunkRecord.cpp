/*
 * Keeps the expected blocks of each adopted chunk and compares later contents with them. A chunk
 * has to be adopted before it is edited or compared, because those lookups use at(), which throws
 * for an unknown position. Edits are also logged one by one, so that recoveredEdits can count
 * those still visible in a given set of blocks.
 */
#include "ChunkRecord.h"

#include <algorithm>
#include <cstddef>

#include "world/Chunk.h"

std::vector<glm::ivec2> ChunkRecord::positions() const {
    std::vector<glm::ivec2> all;
    all.reserve(contents.size());
    for (const auto& [position, blocks] : contents) {
        all.push_back(position);
    }
    return all;
}

void ChunkRecord::adopt(const Chunk& chunk) {
    contents[chunk.getPosition()] = chunk.blocks;
}

std::size_t ChunkRecord::recordEdit(const Chunk& chunk, int x, int y, int z) {
    const std::size_t edited = static_cast<std::size_t>(chunk.index(x, y, z));
    Contents& known = contents.at(chunk.getPosition());
    editedCells.push_back({chunk.getPosition(), static_cast<int>(edited)});
    // Most edits set off nothing: two whole-range comparisons settle that without a cell-by-cell
    // walk, which the thread sanitizer would make slow.
    const auto before = chunk.blocks.begin() + static_cast<std::ptrdiff_t>(edited);
    // The edited cell is left out, as it is expected to change. This form of std::equal checks no
    // lengths, so known must be as long as chunk.blocks.
    const bool restUnchanged = std::equal(chunk.blocks.begin(), before, known.begin()) &&
                               std::equal(before + 1, chunk.blocks.end(),
                                          known.begin() + static_cast<std::ptrdiff_t>(edited) + 1);
    // Done before differences runs, so the edited cell is not counted: an edit that also changes
    // two other cells returns 2, not 3.
    known[edited] = chunk.blocks[edited];
    if (restUnchanged) {
        return 0;
    }
    const std::size_t sideEffects = differences(chunk.getPosition(), chunk.blocks);
    known = chunk.blocks;
    return sideEffects;
}

std::size_t ChunkRecord::differences(const glm::ivec2& position, const Contents& blocks) const {
    const Contents& known = contents.at(position);
    // On a length mismatch every known cell counts as differing, since a cell-by-cell comparison
    // could read past the shorter vector.
    if (blocks.size() != known.size()) {
        return known.size();
    }
    if (std::equal(blocks.begin(), blocks.end(), known.begin())) {
        return 0;
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < known.size(); ++i) {
        differing += known[i] != blocks[i];
    }
    return differing;
}

std::size_t ChunkRecord::recoveredEdits(const glm::ivec2& position, const Contents& blocks) const {
    const Contents& known = contents.at(position);
    std::size_t recovered = 0;
    // A cell edited twice has two entries and counts twice, both judged by its latest recorded
    // block.
    for (const EditedCell& cell : editedCells) {
        if (cell.chunk == position && static_cast<std::size_t>(cell.index) < blocks.size() &&
            blocks[cell.index] == known[cell.index]) {
            ++recovered;
        }
    }
    return recovered;
}
