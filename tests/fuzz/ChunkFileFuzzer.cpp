// Arbitrary bytes as a chunk file: the constructor must load them (never generate), keep only
// ids the catalogue knows, survive a save and reload unchanged, and mesh into well-formed buffers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzWorkDir.h"
#include "MeshInvariants.h"
#include "render/Scene.h"
#include "world/Chunk.h"

namespace {

// Negative and two-digit coordinates, so the name and the world offsets are not the trivial ones.
const glm::ivec2 CHUNK_POS{-3, 12};

Scene* scene = nullptr;
std::string* filename = nullptr;

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    fuzzRequire(file != nullptr, "cannot write the chunk file");
    fuzzRequire(size == 0 || std::fwrite(data, 1, size, file) == size,
                "cannot write the chunk file");
    fuzzRequire(std::fclose(file) == 0, "cannot write the chunk file");
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::vector<std::uint8_t> bytes(Chunk::VOLUME + 1);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    fuzzRequire(file != nullptr, "saved chunk file is missing");
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

// What the loader must make of the file: known ids as stored, unknown ids and the missing tail
// as air, bytes past the chunk ignored.
bool loadedAsExpected(const Chunk& chunk, const std::uint8_t* data, std::size_t size) {
    if (chunk.blocks.size() != static_cast<std::size_t>(Chunk::VOLUME)) {
        return false;
    }
    for (std::size_t i = 0; i < chunk.blocks.size(); ++i) {
        const BlockID stored = i < size && data[i] < BLOCK_COUNT ? data[i] : BLOCK_AIR;
        if (chunk.blocks[i] != stored) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzWorkDir();
    std::filesystem::create_directory("saves");
    // Every file with unknown ids earns a warning line; thousands a second would drown the log.
    std::cerr.rdbuf(nullptr);
    scene = new Scene();
    // The name comes from the game; this one construction generates terrain, as there is no file.
    Chunk probe(CHUNK_POS);
    probe.saveOnDestroy = false;
    filename = new std::string(probe.getFilename());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeFile(*filename, data, size);

    Chunk chunk(CHUNK_POS);
    chunk.saveOnDestroy = false;
    fuzzRequire(loadedAsExpected(chunk, data, size), "loaded blocks differ from the file");

    fuzzRequire(chunk.save(), "saving the loaded chunk failed");
    const std::vector<std::uint8_t> saved = readFile(*filename);
    fuzzRequire(saved.size() == static_cast<std::size_t>(Chunk::VOLUME) &&
                    std::equal(saved.begin(), saved.end(), chunk.blocks.begin()),
                "saved file differs from the blocks");

    chunk.greedyMerge(scene->registry);
    requireWellFormedMesh(chunk);
    requireExactFaceCover(chunk, scene->registry);
    return 0;
}
