#include "StreamingSoak.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/FrameTicks.h"
#include "machines/MachineCatalogue.h"
#include "machines/SpatialRecipe.h"
#include "world/BlockChange.h"
#include "world/Chunk.h"

namespace fs = std::filesystem;

namespace {

// The player starts this high; from here a chunk is dropped once its centre is about 92 blocks
// away across the ground.
constexpr float SEER_HEIGHT = 100.0f;
// Far enough that the nearest chunk of the home square, centred at (56, 8), lies beyond the
// unload distance; a multiple of the step, so the walk ends exactly there.
constexpr float TURN_X = 152.0f;
// Half a chunk per upkeep: a new column of eight chunks every second upkeep.
constexpr float BLOCKS_PER_UPKEEP = 8.0f;
constexpr long FRAMES_PER_LEG =
    static_cast<long>(TURN_X / BLOCKS_PER_UPKEEP) * UPKEEP_PERIOD_FRAMES;
// While more chunks than this are on their way, the seer waits, as a player would in front of
// missing terrain; fewer are left in flight, so some arrive after the seer has moved on.
constexpr std::size_t LAG_LIMIT = 16;
// One edit in this many places barrels with a valve on top: the barrel chipper then writes wood
// above the valve, a block the edit itself never named.
constexpr int MACHINE_ONE_IN = 50;
constexpr long UPKEEPS_PER_AUTOSAVE = 3;
// The 8 x 8 chunks requested around a seer at the origin.
constexpr int HOME_LOW = -World::REQUEST_BELOW;
constexpr int HOME_HIGH = World::REQUEST_ABOVE;

// As the window does in init: the catalogue, and the matcher listening to every edit.
void registerMachinesOnce(Scene& scene) {
    static const bool registered = (initSpatialRecipes(scene.registry), true);
    (void)registered;
    setBlockChangeHandler(trySpatialRecipes);
}

bool readChunkFile(const std::string& name, ChunkRecord::Contents& blocks) {
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        return false;
    }
    // One byte more than a chunk, so a long file shows up as a wrong size.
    blocks.assign(Chunk::VOLUME + 1, BLOCK_AIR);
    file.read(reinterpret_cast<char*>(blocks.data()), static_cast<std::streamsize>(blocks.size()));
    blocks.resize(static_cast<std::size_t>(file.gcount()));
    return true;
}

} // namespace

StreamingSoak::StreamingSoak(Plan p)
    : plan(std::move(p)), dice(plan.seed), seer(0.0f, SEER_HEIGHT, 0.0f),
      unloadTick(UPKEEP_PERIOD_FRAMES) {
    scratch.linkImports();
    registerMachinesOnce(scene);
    world = std::make_unique<World>();
    // As the window does, before the first request: the worker meshes what it builds.
    world->registry = &scene.registry;
    plannedMovingFrames = 2L * plan.cycles * FRAMES_PER_LEG;
}

SoakFigures StreamingSoak::run() {
    settle(); // the loading period: the home square arrives before anything moves
    for (int cycle = 0; cycle < plan.cycles; ++cycle) {
        const std::size_t missingBefore = figures.homeNotDropped + figures.homeNotRestored;
        // Every tenth walk the disk stalls while the seer is away, so the home square has to
        // come back from the saves still on their way.
        const bool stall = !plan.whileAway && cycle % 10 == 0;
        world->writer.holdWrites(stall);
        walk(0.0f, TURN_X);
        settle();
        checkHome(false);
        if (plan.whileAway) {
            // Whatever the home square saved is on the disk by now.
            world->writer.waitIdle();
            plan.whileAway();
        }
        walk(TURN_X, 0.0f);
        settle();
        checkHome(true);
        world->writer.holdWrites(false);
        if (figures.homeNotDropped + figures.homeNotRestored == missingBefore) {
            ++figures.cycles;
        }
    }
    checkLoadedChunks();
    figures.builtFromPendingSaves = world->builtFromPendingSaves;
    world.reset();
    checkSavedFiles();
    figures.machinesAssembled = gameOutput.count("Machine assembled: ");
    return figures;
}

void StreamingSoak::walk(float fromX, float toX) {
    long frame = 0;
    bool waiting = false;
    while (frame < FRAMES_PER_LEG) {
        const UpkeepTick tick = advanceUpkeepTick(unloadTick, secTick);
        if (tick.upkeep) {
            upkeep(tick.link);
            waiting = world->queuedChunks.size() > LAG_LIMIT;
            if (waiting) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (waiting) {
            continue;
        }
        ++frame;
        ++movingFrames;
        seer.x = fromX + (toX - fromX) * static_cast<float>(frame) / FRAMES_PER_LEG;
        // Spread evenly over every frame the seer moves in.
        const std::size_t due = plan.edits * movingFrames / plannedMovingFrames;
        while (figures.edits < due && edit()) {
        }
    }
}

void StreamingSoak::settle() {
    for (;;) {
        const UpkeepTick tick = advanceUpkeepTick(unloadTick, secTick);
        if (!tick.upkeep) {
            continue;
        }
        const bool drained = world->queuedChunks.empty();
        upkeep(tick.link);
        // Nothing was on its way and this upkeep asked for nothing new.
        if (drained && world->queuedChunks.empty()) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void StreamingSoak::upkeep(bool link) {
    std::vector<glm::ivec2> loadedBefore;
    for (const auto& [position, chunk] : world->chunks) {
        loadedBefore.push_back(position);
    }
    world->reupdateChunks(seer);
    for (const glm::ivec2& position : loadedBefore) {
        figures.unloads += world->getChunk(position.x, position.y) == nullptr;
    }

    // As the frame loop does, with all the time in the world: every finished chunk is taken
    // over and shown, and each is checked before anything can edit it.
    std::unordered_set<glm::ivec2, ivec2Hash, ivec2Equal> loadedNow;
    for (const auto& [position, chunk] : world->chunks) {
        loadedNow.insert(position);
    }
    world->handOver(seer, &scene, World::CHUNKS_PER_HANDOVER, [] { return true; });
    for (const auto& [position, chunk] : world->chunks) {
        if (!loadedNow.contains(position)) {
            handOver(*chunk);
        }
    }
    if (link) {
        world->connectChunks();
    }
    // About once a second in the game, that is every third upkeep at full frame rate.
    if (++upkeeps % UPKEEPS_PER_AUTOSAVE == 0) {
        figures.autosaved += std::size_t(world->autosave());
    }
}

void StreamingSoak::handOver(const Chunk& chunk) {
    const glm::ivec2 position = chunk.getPosition();
    // Pending first: a save that is not pending any more is on the disk.
    const bool hasFile =
        world->writer.isPending(chunk.getFilename()) || fs::exists(chunk.getFilename());
    if (record.knows(position)) {
        ++figures.reloads;
        figures.fileExistenceMismatches += !hasFile;
        figures.handOverMismatches += record.differences(position, chunk.blocks) != 0;
        return;
    }
    ++figures.firstBuilds;
    figures.fileExistenceMismatches += hasFile;
    record.adopt(chunk);
    unedited.push_back(position);
}

bool StreamingSoak::edit() {
    Chunk* target = nullptr;
    int x = 0, y = 0, z = 0;
    BlockID kind = BLOCK_AIR;
    if (pendingTrigger &&
        (target = world->getChunk(pendingTrigger->chunk.x, pendingTrigger->chunk.y))) {
        x = pendingTrigger->x;
        y = pendingTrigger->y;
        z = pendingTrigger->z;
        kind = BLOCK_VALVE;
        pendingTrigger.reset();
    } else {
        pendingTrigger.reset();
        target = nextTarget();
        if (target == nullptr) {
            return false; // nothing loaded yet; the edit stays due
        }
        x = roll(Chunk::SIZE_X);
        z = roll(Chunk::SIZE_Z);
        if (roll(MACHINE_ONE_IN) == 0) {
            y = roll(Chunk::SIZE_Y - 2); // room for the valve and the wood above it
            kind = BLOCK_BARRELS;
            pendingTrigger = PendingTrigger{target->getPosition(), x, y + 1, z};
        } else {
            y = roll(Chunk::SIZE_Y);
            // Any other kind, air included, so every edit changes its cell.
            const int other = roll(BLOCK_COUNT - 1);
            kind = static_cast<BlockID>(other >= target->getBlock(x, y, z) ? other + 1 : other);
        }
    }
    target->updateBlock(x, y, z, kind);
    figures.machineWrites += record.recordEdit(*target, x, y, z);
    ++figures.edits;
    return true;
}

Chunk* StreamingSoak::nextTarget() {
    while (!unedited.empty()) {
        const glm::ivec2 position = unedited.front();
        unedited.pop_front();
        if (Chunk* chunk = world->getChunk(position.x, position.y)) {
            return chunk;
        }
    }
    if (world->chunks.empty()) {
        return nullptr;
    }
    auto it = world->chunks.begin();
    std::advance(it, roll(static_cast<int>(world->chunks.size())));
    return it->second;
}

void StreamingSoak::checkHome(bool expectLoaded) {
    for (int x = HOME_LOW; x <= HOME_HIGH; ++x) {
        for (int z = HOME_LOW; z <= HOME_HIGH; ++z) {
            const bool loaded = world->getChunk(x, z) != nullptr;
            if (expectLoaded) {
                figures.homeNotRestored += !loaded;
            } else {
                figures.homeNotDropped += loaded;
            }
        }
    }
}

void StreamingSoak::checkLoadedChunks() {
    for (const auto& [position, chunk] : world->chunks) {
        figures.loadedCellMismatches += record.differences(position, chunk->blocks);
        figures.recoveredInMemory += record.recoveredEdits(position, chunk->blocks);
    }
}

void StreamingSoak::checkSavedFiles() {
    ChunkRecord::Contents saved;
    for (const glm::ivec2& position : record.positions()) {
        const std::string name =
            "saves/" + std::to_string(position.x) + "_" + std::to_string(position.y) + ".chunk";
        if (!readChunkFile(name, saved)) {
            ++figures.missingFiles;
            continue;
        }
        figures.savedCellMismatches += record.differences(position, saved);
        figures.recoveredFromFiles += record.recoveredEdits(position, saved);
    }
}
