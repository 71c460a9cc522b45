#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AirChunk.h"
#include "ScratchDir.h"
#include "render/Scene.h"
#include "world/Chunk.h"

namespace {

// Planted in a chunk's buffers before a change. A re-mesh either clears merged or (once the
// mesher rebuilds) replaces the buffers, so an untouched chunk is the only one that keeps both.
const float SENTINEL = -12345.0f;

void plantSentinel(Chunk& chunk) {
    chunk.merged = true;
    chunk.vertices = {SENTINEL};
}

bool wasRemeshed(const Chunk& chunk) {
    return !(chunk.merged && chunk.vertices == std::vector<float>{SENTINEL});
}

class ChunkRemesh : public testing::Test {
  protected:
    ChunkRemesh() {
        scratch.linkImports();
        chunks["self"] = makeFilledChunk({0, 0});
        chunks["-x"] = makeFilledChunk({-1, 0});
        chunks["+x"] = makeFilledChunk({1, 0});
        chunks["-z"] = makeFilledChunk({0, -1});
        chunks["+z"] = makeFilledChunk({0, 1});
        Chunk& self = *chunks["self"];
        self.setChunkNegX(chunks["-x"].get());
        self.setChunkPosX(chunks["+x"].get());
        self.setChunkNegZ(chunks["-z"].get());
        self.setChunkPosZ(chunks["+z"].get());
        // As after the world's first upload.
        self.cachedScene = &scene;
    }

    std::set<std::string> remeshedBy(int x, int y, int z) {
        for (auto& [name, chunk] : chunks) {
            plantSentinel(*chunk);
        }
        chunks["self"]->updateBlock(x, y, z, BLOCK_STONE);
        std::set<std::string> touched;
        for (auto& [name, chunk] : chunks) {
            if (wasRemeshed(*chunk)) {
                touched.insert(name);
            }
        }
        return touched;
    }

    ScratchDir scratch;
    Scene scene; // outlives the chunks, whose destructors remove their meshes from it
    std::map<std::string, std::unique_ptr<Chunk>> chunks;
};

} // namespace

TEST_F(ChunkRemesh, ChangeRemeshesTheChunkAndOnlyTheNeighboursTouchingTheCell) {
    struct Case {
        int x, y, z;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {0, 10, 7, {"self", "-x"}},
        {15, 11, 7, {"self", "+x"}},
        {7, 12, 7, {"self"}},
        {0, 13, 15, {"self", "-x", "+z"}},
        {15, 14, 0, {"self", "+x", "-z"}},
        {7, 15, 0, {"self", "-z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z);
        EXPECT_EQ(remeshedBy(c.x, c.y, c.z), c.expected);
        EXPECT_EQ(chunks["self"]->getBlock(c.x, c.y, c.z), BLOCK_STONE);
    }
}

TEST_F(ChunkRemesh, MissingNeighbourIsSkipped) {
    chunks["self"]->setChunkNegX(nullptr);
    EXPECT_EQ(remeshedBy(0, 20, 7), (std::set<std::string>{"self"}));
}
