#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "blocks/BlockIDs.h"
#include "world/World.h"

class Chunk;

// What every chunk the soak has seen must hold: its contents when the world first took it over,
// with every edit since applied, including the blocks a machine wrote in answer to an edit.
class ChunkRecord {
  public:
    using Contents = std::vector<BlockID>;

    struct EditedCell {
        glm::ivec2 chunk;
        int index;
    };

    bool knows(const glm::ivec2& position) const { return contents.contains(position); }
    // Every chunk position with a record.
    std::vector<glm::ivec2> positions() const;

    // The first hand-over of a chunk: whatever it holds is the truth from now on.
    void adopt(const Chunk& chunk);
    // Called right after an edit call on chunk. Takes over all of its contents, since a machine
    // may have changed other cells (or the edited one again). Returns how many cells besides the
    // edited one changed.
    std::size_t recordEdit(const Chunk& chunk, int x, int y, int z);

    // Cells of blocks that differ from the record at position.
    std::size_t differences(const glm::ivec2& position, const Contents& blocks) const;
    // Edits in the chunk at position whose cell holds in blocks what the record says.
    std::size_t recoveredEdits(const glm::ivec2& position, const Contents& blocks) const;

  private:
    std::unordered_map<glm::ivec2, Contents, ivec2Hash, ivec2Equal> contents;
    std::vector<EditedCell> editedCells;
};
