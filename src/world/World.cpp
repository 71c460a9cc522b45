#include "world/World.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "world/Chunk.h"
#include "world/ChunkMeshes.h"
#include "world/Coordinates.h"
#include "world/ShutdownSaves.h"

namespace {

// A player file may put the seer at any finite distance; the chunk index is clamped before the
// integer conversion (and the request window around it) could overflow. Chunks that far out are
// beyond any reach anyway.
constexpr float SEER_CHUNK_LIMIT = 1 << 26;

// Chunks are square, so one width serves x and z.
constexpr float CHUNK_WIDTH = Chunk::SIZE_X;
static_assert(Chunk::SIZE_X == Chunk::SIZE_Z);

ChunkSides readOnly(const std::array<Chunk*, 4>& sides) {
    return {sides[0], sides[1], sides[2], sides[3]};
}

float horizontalDistance2(const glm::ivec2& chunk, const glm::vec3& seer) {
    const float dx = chunk.x * CHUNK_WIDTH + CHUNK_WIDTH / 2.0f - seer.x;
    const float dz = chunk.y * CHUNK_WIDTH + CHUNK_WIDTH / 2.0f - seer.z;
    return dx * dx + dz * dz;
}

} // namespace

namespace {

float scaledUnloadDistance2(int viewDistance) {
    const float scale = static_cast<float>(viewDistance) / World::DEFAULT_VIEW_DISTANCE;
    return World::UNLOAD_DISTANCE2 * scale * scale;
}

} // namespace

bool World::validViewDistance(int viewDistance) {
    return viewDistance >= MIN_VIEW_DISTANCE && viewDistance <= MAX_VIEW_DISTANCE &&
           viewDistance % 2 == 0;
}

World::World(int viewDistance)
    : viewDistance(validViewDistance(viewDistance) ? viewDistance : DEFAULT_VIEW_DISTANCE),
      requestBelow(this->viewDistance / 2), requestAbove(this->viewDistance / 2 - 1),
      unloadDistance2(scaledUnloadDistance2(this->viewDistance)),
      chunksPerHandover(CHUNKS_PER_HANDOVER * this->viewDistance * this->viewDistance /
                        (DEFAULT_VIEW_DISTANCE * DEFAULT_VIEW_DISTANCE)) {
    // Before the worker starts, so no save of this run can be mistaken for a stale one.
    Chunk::removeStaleTemporaries();
    // Started here rather than in the initialiser list: the thread is the first field, and the
    // worker must not see the mutex and queues before they exist.
    workerThread = std::thread(&World::chunkWorker, this);
}

World::~World() {
    {
        // Stored under the lock so a worker between its check and its wait cannot miss it.
        std::lock_guard<std::mutex> lock(queueMutex);
        stopWorker = true;
    }
    cv.notify_all();
    workerThread.join();

    // Links first, so no chunk's destructor follows a pointer to one already deleted.
    for (auto& [position, chunk] : chunks) {
        chunk->neighborPosX = chunk->neighborNegX = nullptr;
        chunk->neighborPosZ = chunk->neighborNegZ = nullptr;
    }
    writer.beginClose();
    // The changed chunks go to the writer first, so that the last room on a disk goes to the
    // player's work; the writer keeps them ahead of the unchanged ones.
    // One look per chunk: the writer may finish a chunk's file between two looks, and a chunk
    // counted on both sides would be deleted twice.
    std::vector<Chunk*> closing;
    std::vector<Chunk*> unchanged;
    for (auto& [position, chunk] : chunks) {
        const bool holdsChanges =
            chunk->changed || writer.holdsUnsavedChanges(chunk->getFilename());
        (holdsChanges ? closing : unchanged).push_back(chunk);
    }
    const std::size_t changedCount = closing.size();
    closing.insert(closing.end(), unchanged.begin(), unchanged.end());
    for (std::size_t i = 0; i < closing.size(); ++i) {
        Chunk* chunk = closing[i];
        if (chunk->protectFile && i < changedCount) {
            noteShutdownSaveFailure(chunk->getFilename(), "its damaged file is left as it was",
                                    SavedFileKind::ChangedChunk);
        }
        saveLater(*chunk);
        chunk->saveOnDestroy = false;
        delete chunk;
    }
    chunks.clear();
    for (const SaveWriter::Failure& failure : writer.finish()) {
        // The player file travels through the same writer.
        const SavedFileKind kind = !failure.path.ends_with(".chunk") ? SavedFileKind::OtherFile
                                   : failure.holdsChanges            ? SavedFileKind::ChangedChunk
                                                          : SavedFileKind::UnchangedChunk;
        noteShutdownSaveFailure(failure.path, failure.reason, kind);
    }

    while (!finishedChunks.empty()) {
        Chunk* pending = finishedChunks.front();
        finishedChunks.pop();
        pending->saveOnDestroy = false;
        delete pending;
    }
}

void World::chunkWorker() {
    while (!stopWorker) {
        glm::ivec2 position;
        {
            std::unique_lock<std::mutex> lock(queueMutex);
            cv.wait(lock, [this] { return stopWorker || !generationQueue.empty(); });
            if (stopWorker) {
                return;
            }
            position = generationQueue.front();
            generationQueue.pop();
        }

        Chunk* chunk = nullptr;
        std::vector<BlockID> unsaved;
        if (writer.pendingBytes(Chunk::fileNameFor(position), unsaved)) {
            chunk = new Chunk(position, std::move(unsaved));
            ++builtFromPendingSaves;
        } else {
            chunk = new Chunk(position);
        }
        if (registry != nullptr) {
            // Links are still null here, so the chunk's borders count as open.
            chunk->greedyMerge(*registry);
            arrangeChunkMeshes(*chunk);
        }

        {
            std::lock_guard<std::mutex> lock(queueMutex);
            finishedChunks.push(chunk);
        }
        cv.notify_all();
    }
}

World::ViewFill World::viewFill(const glm::vec3& seerPos) const {
    return viewFillAhead(seerPos, glm::vec3(0.0f));
}

World::ViewFill World::viewFillAhead(const glm::vec3& seerPos, const glm::vec3& heading) const {
    const glm::ivec2 seer = seerChunkOf(seerPos);
    ViewFill fill;
    for (int i = seer.x - requestBelow; i <= seer.x + requestAbove; ++i) {
        for (int j = seer.y - requestBelow; j <= seer.y + requestAbove; ++j) {
            const float ahead = (i * CHUNK_WIDTH + CHUNK_WIDTH / 2.0f - seerPos.x) * heading.x +
                                (j * CHUNK_WIDTH + CHUNK_WIDTH / 2.0f - seerPos.z) * heading.z;
            if (ahead < 0.0f && glm::ivec2(i, j) != seer) {
                continue;
            }
            const Chunk* c = getChunk(i, j);
            fill.shown += c != nullptr && !c->isNew ? 1 : 0;
            ++fill.wanted;
        }
    }
    return fill;
}

glm::ivec2 World::seerChunkOf(const glm::vec3& seerPos) {
    // Truncation, not floor: a seer at x = -5 counts as chunk 0.
    return {clampedInt(seerPos.x / CHUNK_WIDTH, SEER_CHUNK_LIMIT),
            clampedInt(seerPos.z / CHUNK_WIDTH, SEER_CHUNK_LIMIT)};
}

void World::generateAt(const glm::vec3& seerPos) {
    const glm::ivec2 seer = seerChunkOf(seerPos);
    const int cX = seer.x;
    const int cZ = seer.y;
    requestedAround = seer;

    std::vector<glm::ivec2> missing;
    for (int i = cX - requestBelow; i <= cX + requestAbove; ++i) {
        for (int j = cZ - requestBelow; j <= cZ + requestAbove; ++j) {
            const glm::ivec2 position(i, j);
            if (!chunks.contains(position) && !queuedChunks.contains(position)) {
                missing.push_back(position);
            }
        }
    }

    {
        std::lock_guard<std::mutex> lock(queueMutex);
        for (const glm::ivec2& position : missing) {
            generationQueue.push(position);
            queuedChunks.insert(position);
        }
    }
    cv.notify_all();
}

void World::followSeer(const glm::vec3& seerPos) {
    if (requestedAround != seerChunkOf(seerPos)) {
        generateAt(seerPos);
    }
}

void World::reupdateChunks(const glm::vec3& seerPos) {
    // The chunks beside those dropped are covered again once, when the whole pass is done: a
    // flight drops a band of neighbours at a time, and a chunk dropped later in the pass need
    // not be covered first. By position, as such a chunk is gone by then.
    std::vector<glm::ivec2> bared;
    for (auto it = chunks.begin(); it != chunks.end();) {
        const glm::vec3 centre(it->first.x * CHUNK_WIDTH + CHUNK_WIDTH / 2.0f, 0.0f,
                               it->first.y * CHUNK_WIDTH + CHUNK_WIDTH / 2.0f);
        const glm::vec3 offset = seerPos - centre;
        if (glm::dot(offset, offset) > unloadDistance2) {
            Chunk* far = it->second;
            it = chunks.erase(it);
            unloadChunk(far, bared);
        } else {
            ++it;
        }
    }
    std::sort(bared.begin(), bared.end(), [](const glm::ivec2& a, const glm::ivec2& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    bared.erase(std::unique(bared.begin(), bared.end()), bared.end());
    // Their faces towards the dropped chunks are on the edge of the world again.
    for (const glm::ivec2& position : bared) {
        if (Chunk* side = getChunk(position.x, position.y); side != nullptr && !side->isNew) {
            coverChunkBorders(*side, readOnly(shownSides(*side)));
        }
    }
    generateAt(seerPos);
}

void World::unloadChunk(Chunk* c, std::vector<glm::ivec2>& bared) {
    const glm::ivec2 p = c->getPosition();
    for (const glm::ivec2& side : {glm::ivec2(p.x + 1, p.y), glm::ivec2(p.x - 1, p.y),
                                   glm::ivec2(p.x, p.y + 1), glm::ivec2(p.x, p.y - 1)}) {
        Chunk* neighbour = getChunk(side.x, side.y);
        if (neighbour == nullptr) {
            continue;
        }
        // Every one of its links, not just the facing one: a link set on one side only must not
        // outlive the chunk either.
        for (Chunk** link : {&neighbour->neighborPosX, &neighbour->neighborNegX,
                             &neighbour->neighborPosZ, &neighbour->neighborNegZ}) {
            if (*link == c) {
                *link = nullptr;
            }
        }
        bared.push_back(side);
    }
    // The chunk goes, so the writer takes its blocks rather than a copy.
    if (!c->protectFile) {
        writer.put(c->getFilename(), std::move(c->blocks), c->changed);
    }
    c->saveOnDestroy = false;
    delete c;
}

bool World::saveLater(Chunk& c) {
    if (c.protectFile) {
        return false;
    }
    writer.put(c.getFilename(), c.blocks, c.changed);
    c.changed = false;
    return true;
}

int World::autosave() {
    int handed = 0;
    for (auto& [position, chunk] : chunks) {
        if (chunk->changed && saveLater(*chunk)) {
            ++handed;
        }
    }
    return handed;
}

void World::processFinishedChunks() {
    std::lock_guard<std::mutex> lock(queueMutex);
    for (int taken = 0; taken < chunksPerHandover && !finishedChunks.empty(); ++taken) {
        takeOver(finishedChunks.front());
        finishedChunks.pop();
    }
}

void World::takeOver(Chunk* chunk) {
    const glm::ivec2 position = chunk->getPosition();
    if (!addChunk(chunk, position.x, position.y)) {
        // The loaded chunk at this coordinate is the world's; this copy must not overwrite its
        // file.
        chunk->saveOnDestroy = false;
        delete chunk;
    }
    queuedChunks.erase(position);
}

void World::takeAllFinished() {
    std::queue<Chunk*> taken;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        std::swap(taken, finishedChunks);
    }
    for (; !taken.empty(); taken.pop()) {
        takeOver(taken.front());
    }
}

std::size_t World::handOver(const glm::vec3& seerPos, Scene* scene, std::size_t fewest,
                            const std::function<bool()>& timeLeft) {
    // Taking over is a pointer's move; the uploads that follow are what costs.
    takeAllFinished();
    struct Waiting {
        float distance2;
        glm::ivec2 position;
        Chunk* chunk;
    };
    std::vector<Waiting> waiting;
    for (auto& [position, chunk] : chunks) {
        if (chunk->isNew) {
            waiting.push_back({horizontalDistance2(position, seerPos), position, chunk});
        }
    }
    // Ties by coordinate, so the order does not hang on the map's.
    std::sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) {
        if (a.distance2 != b.distance2) {
            return a.distance2 < b.distance2;
        }
        return a.position.x != b.position.x ? a.position.x < b.position.x
                                            : a.position.y < b.position.y;
    });
    std::size_t shown = 0;
    for (const Waiting& w : waiting) {
        if (shown >= fewest && !timeLeft()) {
            break;
        }
        show(*w.chunk, scene);
        ++shown;
    }
    return shown;
}

void World::show(Chunk& chunk, Scene* scene) {
    chunk.isNew = false;
    showChunk(chunk, scene);
    // Only this chunk's mesh is new: of the shown meshes beside it, only the side towards it
    // changes (the opposite one, in the order +z, -z, +x, -x).
    const std::array<Chunk*, 4> sides = shownSides(chunk);
    coverChunkBorders(chunk, readOnly(sides));
    for (int s = 0; s < 4; ++s) {
        if (sides[s] != nullptr) {
            coverChunkBorders(*sides[s], readOnly(shownSides(*sides[s])), s ^ 1);
        }
    }
}

void World::registerChunkMeshes(Scene* scene) {
    registerChunkMeshes(scene, chunks.size());
}

void World::registerChunkMeshes(Scene* scene, std::size_t maxUploads) {
    std::size_t uploaded = 0;
    for (auto it = chunks.begin(); it != chunks.end() && uploaded < maxUploads; ++it) {
        Chunk* chunk = it->second;
        if (chunk->isNew) {
            show(*chunk, scene);
            ++uploaded;
        }
    }
}

void World::connectChunks() {
    for (auto& [position, chunk] : chunks) {
        if (Chunk* east = getChunk(position.x + 1, position.y)) {
            east->setChunkNegX(chunk);
        }
        if (Chunk* west = getChunk(position.x - 1, position.y)) {
            west->setChunkPosX(chunk);
        }
        if (Chunk* south = getChunk(position.x, position.y + 1)) {
            south->setChunkNegZ(chunk);
        }
        if (Chunk* north = getChunk(position.x, position.y - 1)) {
            north->setChunkPosZ(chunk);
        }
    }
}

std::array<Chunk*, 4> World::shownSides(const Chunk& c, const Chunk* gone) const {
    const glm::ivec2 p = c.getPosition();
    // The order of the faces: +z, -z, +x, -x.
    const glm::ivec2 steps[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    std::array<Chunk*, 4> sides{};
    for (int s = 0; s < 4; ++s) {
        Chunk* side = getChunk(p.x + steps[s].x, p.y + steps[s].y);
        // A chunk not shown yet draws none of the faces that would hide c's border.
        sides[s] = side != nullptr && side != gone && !side->isNew ? side : nullptr;
    }
    return sides;
}

void World::coverAround(Chunk& c) const {
    const std::array<Chunk*, 4> sides = shownSides(c);
    coverChunkBorders(c, readOnly(sides));
    for (Chunk* side : sides) {
        if (side != nullptr) {
            coverChunkBorders(*side, readOnly(shownSides(*side)));
        }
    }
}

std::size_t World::uploadsPerFrame() const {
    return static_cast<std::size_t>(std::max(1, chunksPerHandover / CHUNKS_PER_HANDOVER));
}

Chunk* World::getChunk(int cX, int cZ) const {
    auto it = chunks.find(glm::ivec2(cX, cZ));
    return it == chunks.end() ? nullptr : it->second;
}

bool World::addChunk(Chunk* c, int cX, int cZ) {
    return chunks.emplace(glm::ivec2(cX, cZ), c).second;
}
