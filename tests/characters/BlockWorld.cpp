/*
 * Gives the character tests a world of hand-placed blocks, a stream capture and a redisplay
 * counter. Writing through set() creates a missing chunk, while get() reads air there and creates
 * nothing.
 */
#include "BlockWorld.h"

#include <algorithm>

#include "characters/Redisplay.h"
#include "world/Chunk.h"
#include "world/Coordinates.h"

Chunk& BlockWorld::chunk(int cx, int cz) {
    if (Chunk* existing = world.getChunk(cx, cz)) {
        return *existing;
    }
    // The new chunk is handed to the world as a raw pointer; clear() deletes it through the
    // world's map.
    auto* created = new Chunk(glm::ivec2(cx, cz));
    std::fill(created->blocks.begin(), created->blocks.end(), BLOCK_AIR);
    world.addChunk(created, cx, cz);
    return *created;
}

void BlockWorld::set(int x, int y, int z, BlockID id) {
    chunk(chunkOf(x), chunkOf(z)).setBlock(localOf(x), y, localOf(z), id);
}

BlockID BlockWorld::get(int x, int y, int z) const {
    const Chunk* c = world.getChunk(chunkOf(x), chunkOf(z));
    return c != nullptr ? c->getBlock(localOf(x), y, localOf(z)) : BlockID(BLOCK_AIR);
}

// References obtained from chunk() dangle after this call.
void BlockWorld::clear() {
    for (auto& [position, loaded] : world.chunks) {
        delete loaded;
    }
    world.chunks.clear();
}

// The buffer is declared before previous, so it already exists when its streambuf is installed.
StreamCapture::StreamCapture(std::ostream& stream)
    : stream(stream), previous(stream.rdbuf(buffer.rdbuf())) {}

StreamCapture::~StreamCapture() {
    stream.rdbuf(previous);
}

namespace {
// Shared by every RedisplayCounter, because the handler is a plain function; constructing a second
// one resets the first.
int redisplays = 0;
void countRedisplay() {
    ++redisplays;
}
} // namespace

RedisplayCounter::RedisplayCounter() {
    redisplays = 0;
    setRedisplayHandler(countRedisplay);
}

RedisplayCounter::~RedisplayCounter() {
    setRedisplayHandler(nullptr);
}

int RedisplayCounter::count() const {
    return redisplays;
}
