/*
 * Holds four replaceable callbacks, each in a function-local static, and forwards the world's mesh
 * calls to whichever is installed. A setter overwrites the previous callback, and setting an empty
 * one makes the matching call do nothing again. No lock guards them, so a handler must be in place
 * before another thread calls through it.
 */
#include "world/ChunkMeshes.h"

#include <utility>

namespace {

// Built on first use, so a setter run during static initialisation still finds a constructed
// handler.
ChunkShowHandler& showHandler() {
    static ChunkShowHandler handler;
    return handler;
}

ChunkReleaseHandler& releaseHandler() {
    static ChunkReleaseHandler handler;
    return handler;
}

ChunkCoverHandler& coverHandler() {
    static ChunkCoverHandler handler;
    return handler;
}

ChunkArrangeHandler& arrangeHandler() {
    static ChunkArrangeHandler handler;
    return handler;
}

} // namespace

void setChunkShowHandler(ChunkShowHandler handler) {
    showHandler() = std::move(handler);
}

void setChunkReleaseHandler(ChunkReleaseHandler handler) {
    releaseHandler() = std::move(handler);
}

void setChunkCoverHandler(ChunkCoverHandler handler) {
    coverHandler() = std::move(handler);
}

void setChunkArrangeHandler(ChunkArrangeHandler handler) {
    arrangeHandler() = std::move(handler);
}

void showChunk(Chunk& chunk, Scene* scene) {
    if (showHandler()) {
        showHandler()(chunk, scene);
    }
}

void releaseChunkMeshes(Chunk& chunk) {
    if (releaseHandler()) {
        releaseHandler()(chunk);
    }
}

void coverChunkBorders(Chunk& chunk, const ChunkSides& sides, int onlySide) {
    if (coverHandler()) {
        coverHandler()(chunk, sides, onlySide);
    }
}

void arrangeChunkMeshes(Chunk& chunk) {
    if (arrangeHandler()) {
        arrangeHandler()(chunk);
    }
}
