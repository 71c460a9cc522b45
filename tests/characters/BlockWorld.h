#pragma once

#include <sstream>
#include <string>

#include "ScratchDir.h"
#include "blocks/BlockIDs.h"
#include "world/World.h"

class Chunk;

// A world of hand-placed, otherwise empty chunks in a scratch directory. Chunks exist only where
// a test puts them; everywhere else is unloaded space.
class BlockWorld {
  public:
    // First, so the world and the player file are gone before the directory is removed.
    ScratchDir scratch;
    World world;

    // The chunk at (cx, cz), created all air on first use.
    Chunk& chunk(int cx, int cz);
    // World block coordinates; creates the chunk that holds the cell.
    void set(int x, int y, int z, BlockID id);
    BlockID get(int x, int y, int z) const;
    // Unloads every chunk, back to empty space.
    void clear();
};

// Collects what is written to a stream while it lives; the stream's format flags stay its own.
class StreamCapture {
  public:
    explicit StreamCapture(std::ostream& stream);
    ~StreamCapture();
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    std::string text() const { return buffer.str(); }

  private:
    std::ostream& stream;
    std::ostringstream buffer;
    std::streambuf* previous;
};

// Counts requestRedisplay() calls from construction on.
class RedisplayCounter {
  public:
    RedisplayCounter();
    ~RedisplayCounter();
    int count() const;
};

inline const std::string SEPARATOR = "\033[44m\033[37m=======================\033[0m\n";
