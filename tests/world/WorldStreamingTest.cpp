#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <queue>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "AirChunk.h"
#include "ScratchDir.h"
#include "world/Chunk.h"
#include "world/ChunkMeshes.h"
#include "world/World.h"

namespace fs = std::filesystem;

namespace {

using Coordinates = std::vector<std::pair<int, int>>;

// Generous: only a hung worker should ever reach it.
const auto WORKER_TIMEOUT = std::chrono::seconds(120);

class WorldStreaming : public testing::Test {
  protected:
    // Declared before the world so the world (and its saves) go first, inside the scratch dir.
    ScratchDir scratch;
    std::unique_ptr<World> world = std::make_unique<World>();

    // Hands a test-built chunk to the world as if the worker had finished it.
    void pushFinished(std::unique_ptr<Chunk> chunk) {
        std::lock_guard<std::mutex> lock(world->queueMutex);
        world->queuedChunks.insert(chunk->getPosition());
        world->finishedChunks.push(chunk.release());
    }

    // Copies the finished queue once it holds at least count chunks.
    Coordinates waitForFinished(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + WORKER_TIMEOUT;
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(world->queueMutex);
                if (world->finishedChunks.size() >= count) {
                    std::queue<Chunk*> copy = world->finishedChunks;
                    Coordinates positions;
                    for (; !copy.empty(); copy.pop()) {
                        positions.emplace_back(copy.front()->getPosition().x,
                                               copy.front()->getPosition().y);
                    }
                    return positions;
                }
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "worker did not finish " << count << " chunks";
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::set<int> queuedXs() const {
        std::set<int> xs;
        for (const glm::ivec2& p : world->queuedChunks) {
            xs.insert(p.x);
        }
        return xs;
    }

    Chunk* addAirChunk(int x, int z) {
        auto chunk = makeFilledChunk({x, z});
        EXPECT_TRUE(world->addChunk(chunk.get(), x, z));
        return chunk.release();
    }
};

std::set<int> range(int from, int to) {
    std::set<int> values;
    for (int v = from; v <= to; ++v) {
        values.insert(v);
    }
    return values;
}

} // namespace

TEST_F(WorldStreaming, FirstRequestBuildsTheSquareInOrderAndARepeatQueuesNothing) {
    world->generateAt({0.0f, 50.0f, 0.0f});
    world->generateAt({0.0f, 50.0f, 0.0f});
    EXPECT_EQ(world->queuedChunks.size(), 64u);
    EXPECT_EQ(world->getChunk(0, 0), nullptr);

    // The worker builds in queue order, so a marker queued last comes out right after everything
    // the two calls queued.
    {
        std::lock_guard<std::mutex> lock(world->queueMutex);
        world->generationQueue.push({1000, 1000});
    }
    world->cv.notify_all();
    Coordinates built = waitForFinished(65);

    Coordinates expected;
    for (int i = -4; i <= 3; ++i) {
        for (int j = -4; j <= 3; ++j) {
            expected.emplace_back(i, j);
        }
    }
    expected.emplace_back(1000, 1000);
    EXPECT_EQ(built, expected);
    EXPECT_EQ(world->getChunk(0, 0), nullptr);
}

TEST_F(WorldStreaming, FinishedChunksAreTakenOverFourPerCall) {
    for (int x = 10; x < 16; ++x) {
        pushFinished(makeFilledChunk({x, 0}));
    }
    const std::size_t loadedAfterEachCall[] = {4, 6, 6};
    for (std::size_t expected : loadedAfterEachCall) {
        world->processFinishedChunks();
        EXPECT_EQ(world->chunks.size(), expected);
        EXPECT_EQ(world->queuedChunks.size(), 6 - expected);
    }
    for (int x = 10; x < 16; ++x) {
        ASSERT_NE(world->getChunk(x, 0), nullptr);
        EXPECT_EQ(world->getChunk(x, 0)->getPosition(), glm::ivec2(x, 0));
    }
}

TEST_F(WorldStreaming, RequestedChunksArriveThroughTheWorker) {
    world->generateAt({0.0f, 50.0f, 0.0f});
    waitForFinished(64);
    while (!world->queuedChunks.empty()) {
        world->processFinishedChunks();
    }
    EXPECT_EQ(world->chunks.size(), 64u);
    ASSERT_NE(world->getChunk(0, 0), nullptr);
    EXPECT_EQ(world->getChunk(-4, -4)->getPosition(), glm::ivec2(-4, -4));
    EXPECT_EQ(world->getChunk(4, 0), nullptr);
}

TEST(WorldRequest, SeerChunkTruncatesTowardsZero) {
    struct Case {
        float x;
        int lowestX;
    };
    for (const Case& c : {Case{-20.0f, -5}, Case{-5.0f, -4}, Case{-16.0f, -5}, Case{0.0f, -4},
                          Case{20.0f, -3}, Case{-33.0f, -6}}) {
        SCOPED_TRACE(c.x);
        ScratchDir scratch;
        World world;
        world.generateAt({c.x, 50.0f, -20.0f});
        std::set<int> xs, zs;
        for (const glm::ivec2& p : world.queuedChunks) {
            xs.insert(p.x);
            zs.insert(p.y);
        }
        EXPECT_EQ(xs, range(c.lowestX, c.lowestX + 7));
        EXPECT_EQ(zs, range(-5, 2));
        EXPECT_EQ(world.queuedChunks.size(), 64u);
    }
}

TEST(WorldUnload, ChunkBeyondTheDistanceIsUnloadedAndSaved) {
    // Chunk (0, 0) has its centre at (8, 0, 8); the seer's height counts against y = 0, so a seer
    // high above the chunk unloads it and requests it again in the same call.
    struct Case {
        glm::vec3 seer;
        bool unloaded;
        bool requestedAgain;
    };
    for (const Case& c :
         {Case{{8.0f + 135.0f, 0.0f, 8.0f}, false, false},
          Case{{8.0f + 136.0f, 0.0f, 8.0f}, true, false},
          Case{{8.0f, 0.0f, 8.0f - 136.0f}, true, false}, Case{{8.0f, 135.0f, 8.0f}, false, false},
          Case{{8.0f, 136.0f, 8.0f}, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.seer.x << "," << c.seer.y << "," << c.seer.z);
        ScratchDir scratch;
        World world;
        auto chunk = makeFilledChunk({0, 0});
        chunk->setBlock(1, 2, 3, BLOCK_STONE);
        ASSERT_TRUE(world.addChunk(chunk.release(), 0, 0));

        world.reupdateChunks(c.seer);
        EXPECT_EQ(world.getChunk(0, 0) == nullptr, c.unloaded);
        EXPECT_EQ(world.queuedChunks.count({0, 0}), c.requestedAgain ? 1u : 0u);
        // The bytes go to the disk on the writer thread.
        world.writer.waitIdle();
        ASSERT_EQ(fs::exists("saves/0_0.chunk"), c.unloaded);
        if (c.unloaded) {
            std::ifstream file("saves/0_0.chunk", std::ios::binary);
            std::vector<char> bytes(Chunk::VOLUME + 1);
            file.read(bytes.data(), std::streamsize(bytes.size()));
            EXPECT_EQ(file.gcount(), Chunk::VOLUME);
            EXPECT_EQ(bytes[1 + 16 * 3 + 256 * 2], char(BLOCK_STONE));
        }
    }
}

TEST_F(WorldStreaming, UnloadedChunkComesBackFromItsFileWhenTheSeerReturns) {
    auto chunk = makeFilledChunk({0, 0});
    chunk->setBlock(1, 2, 3, BLOCK_STONE);
    ASSERT_TRUE(world->addChunk(chunk.release(), 0, 0));
    world->reupdateChunks({8.0f + 136.0f, 0.0f, 8.0f});
    ASSERT_EQ(world->getChunk(0, 0), nullptr);

    world->reupdateChunks({8.0f, 0.0f, 8.0f});
    EXPECT_EQ(world->queuedChunks.count({0, 0}), 1u);
    const auto deadline = std::chrono::steady_clock::now() + WORKER_TIMEOUT;
    while (world->getChunk(0, 0) == nullptr && std::chrono::steady_clock::now() < deadline) {
        world->processFinishedChunks();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(world->getChunk(0, 0), nullptr);
    EXPECT_EQ(world->getChunk(0, 0)->getBlock(1, 2, 3), BLOCK_STONE);
}

TEST_F(WorldStreaming, ConnectLinksEveryAdjacentPairBothWays) {
    Chunk* origin = addAirChunk(0, 0);
    Chunk* east = addAirChunk(1, 0);
    Chunk* south = addAirChunk(0, 1);
    Chunk* west = addAirChunk(-1, 0);
    Chunk* north = addAirChunk(0, -1);
    Chunk* alone = addAirChunk(5, 5);
    world->connectChunks();

    EXPECT_EQ(origin->neighborPosX, east);
    EXPECT_EQ(east->neighborNegX, origin);
    EXPECT_EQ(origin->neighborPosZ, south);
    EXPECT_EQ(south->neighborNegZ, origin);
    EXPECT_EQ(origin->neighborNegX, west);
    EXPECT_EQ(west->neighborPosX, origin);
    EXPECT_EQ(origin->neighborNegZ, north);
    EXPECT_EQ(north->neighborPosZ, origin);
    // Diagonal chunks (east and south) are never linked.
    EXPECT_EQ(east->neighborPosZ, nullptr);
    EXPECT_EQ(south->neighborPosX, nullptr);
    for (Chunk* link :
         {alone->neighborPosX, alone->neighborNegX, alone->neighborPosZ, alone->neighborNegZ}) {
        EXPECT_EQ(link, nullptr);
    }
}

// Chunk (1, 0) is 146 blocks from the seer, chunk (0, 0) 130: only the first is unloaded.
TEST_F(WorldStreaming, UnloadingAChunkClearsEveryLinkToIt) {
    const glm::vec3 seer(8.0f - 130.0f, 0.0f, 8.0f);
    struct Case {
        const char* name;
        bool linkedBack;
    };
    for (const Case& c : {Case{"connected", true}, Case{"one-sided link", false}}) {
        SCOPED_TRACE(c.name);
        Chunk* kept = addAirChunk(0, 0);
        Chunk* far = addAirChunk(1, 0);
        kept->setChunkPosX(far);
        if (c.linkedBack) {
            far->setChunkNegX(kept);
        }
        world->reupdateChunks(seer);
        ASSERT_EQ(world->getChunk(1, 0), nullptr);
        ASSERT_EQ(world->getChunk(0, 0), kept);
        EXPECT_EQ(kept->neighborPosX, nullptr);
        EXPECT_EQ(kept->getBlockWithNeighbors(16, 5, 5), BLOCK_AIR);
        world->chunks.erase(glm::ivec2(0, 0));
        delete kept;
    }
}

// The witness is linked both ways to the pending chunk, so only that chunk's destructor can clear
// its link.
TEST_F(WorldStreaming, DestroyedWorldFreesFinishedChunksWithoutSavingThem) {
    auto witness = makeFilledChunk({6, 5});
    auto pending = makeFilledChunk({5, 5}, BLOCK_STONE);
    pending->setChunkPosX(witness.get());
    witness->setChunkNegX(pending.get());
    pushFinished(std::move(pending));
    addAirChunk(2, 2);

    world.reset();
    EXPECT_EQ(witness->neighborNegX, nullptr);
    EXPECT_FALSE(fs::exists("saves/5_5.chunk"));
    EXPECT_TRUE(fs::exists("saves/2_2.chunk"));
}

TEST_F(WorldStreaming, ChunkBuiltForATakenCoordinateIsDroppedUnsaved) {
    Chunk* loaded = addAirChunk(3, 3);
    auto stray = makeFilledChunk({3, 3}, BLOCK_STONE);
    EXPECT_FALSE(world->addChunk(stray.get(), 3, 3));
    EXPECT_EQ(world->getChunk(3, 3), loaded);
    stray->saveOnDestroy = false;

    auto witness = makeFilledChunk({4, 3});
    auto duplicate = makeFilledChunk({3, 3}, BLOCK_STONE);
    duplicate->setChunkPosX(witness.get());
    witness->setChunkNegX(duplicate.get());
    pushFinished(std::move(duplicate));
    world->processFinishedChunks();

    EXPECT_EQ(world->getChunk(3, 3), loaded);
    EXPECT_TRUE(world->queuedChunks.empty());
    EXPECT_EQ(witness->neighborNegX, nullptr);
    EXPECT_FALSE(fs::exists("saves/3_3.chunk"));
}

// Uploads can be spread: a capped call shows at most that many new chunks, each once.
TEST_F(WorldStreaming, CappedRegistrationShowsNewChunksAFewAtATime) {
    std::vector<Chunk*> shown;
    setChunkShowHandler([&](Chunk& chunk, Scene*) { shown.push_back(&chunk); });
    for (int x = 0; x < 3; ++x) {
        addAirChunk(x, 0);
    }
    world->registerChunkMeshes(nullptr, 1);
    EXPECT_EQ(shown.size(), 1u);
    world->registerChunkMeshes(nullptr, 5);
    EXPECT_EQ(shown.size(), 3u);
    world->registerChunkMeshes(nullptr, 5);
    EXPECT_EQ(std::set<Chunk*>(shown.begin(), shown.end()).size(), 3u) << "each shown once";
    EXPECT_EQ(shown.size(), 3u);
    setChunkShowHandler(nullptr);
}

// The frame loop hands chunks over every frame: all finished ones are taken, and the new ones
// are shown nearest the seer first, at least `fewest`, then while the frame's time lasts.
TEST(WorldHandOver, ShowsNearestFirstAtLeastTheFewestThenWhileTimeLasts) {
    // Seen from (8, 50, 8), the centre of chunk (0, 0); (-1, -1) is loaded but not shown yet,
    // the rest come from the worker. Nearest first:
    const Coordinates nearestFirst = {{0, 0},  {1, 0}, {-1, -1}, {0, 2}, {2, -2},
                                      {-3, 0}, {5, 0}, {-6, 1},  {7, 7}};
    const std::size_t waiting = nearestFirst.size();
    struct Case {
        std::size_t fewest;
        int timeAnswers; // how many times timeLeft answers true
        std::size_t shown;
    };
    for (const Case& c : {Case{4, 0, 4}, Case{1, 0, 1}, Case{0, 0, 0}, Case{4, 3, 7},
                          Case{1, 1000, waiting}, Case{20, 0, waiting}}) {
        SCOPED_TRACE(testing::Message()
                     << "fewest " << c.fewest << ", " << c.timeAnswers << " answers of time left");
        ScratchDir scratch;
        World world;
        for (auto it = nearestFirst.rbegin(); it != nearestFirst.rend(); ++it) {
            auto chunk = makeFilledChunk({it->first, it->second});
            if (*it == std::pair(-1, -1)) {
                ASSERT_TRUE(world.addChunk(chunk.release(), -1, -1));
                continue;
            }
            std::lock_guard<std::mutex> lock(world.queueMutex);
            world.queuedChunks.insert(chunk->getPosition());
            world.finishedChunks.push(chunk.release());
        }
        Coordinates shown;
        setChunkShowHandler([&](Chunk& chunk, Scene*) {
            shown.emplace_back(chunk.getPosition().x, chunk.getPosition().y);
        });
        int answers = c.timeAnswers;
        const std::size_t count =
            world.handOver({8.0f, 50.0f, 8.0f}, nullptr, c.fewest, [&] { return answers-- > 0; });
        setChunkShowHandler(nullptr);

        EXPECT_EQ(count, c.shown);
        EXPECT_EQ(shown, Coordinates(nearestFirst.begin(), nearestFirst.begin() + c.shown));
        // Every finished chunk is taken over, shown or not; the others stay new for later.
        EXPECT_TRUE(world.finishedChunks.empty());
        EXPECT_TRUE(world.queuedChunks.empty());
        ASSERT_EQ(world.chunks.size(), waiting);
        for (std::size_t i = 0; i < waiting; ++i) {
            const Chunk* chunk = world.getChunk(nearestFirst[i].first, nearestFirst[i].second);
            ASSERT_NE(chunk, nullptr);
            EXPECT_EQ(chunk->isNew, i >= c.shown)
                << nearestFirst[i].first << "," << nearestFirst[i].second;
        }
    }
}

// The frame loop asks every frame; only a seer in another chunk than at the last request (or
// the first ask) queues anything, and then only what the moved square lacks.
TEST_F(WorldStreaming, FollowingTheSeerRequestsOnlyWhenItEntersAnotherChunk) {
    struct Step {
        glm::vec3 seer;
        std::size_t queued; // in queuedChunks afterwards
    };
    for (const Step& step : {Step{{8.0f, 50.0f, 8.0f}, 64}, Step{{15.0f, 50.0f, 1.0f}, 64},
                             Step{{17.0f, 50.0f, 1.0f}, 72}, Step{{17.0f, 90.0f, 1.0f}, 72},
                             Step{{17.0f, 50.0f, 20.0f}, 80}}) {
        SCOPED_TRACE(testing::Message() << step.seer.x << "," << step.seer.z);
        world->followSeer(step.seer);
        EXPECT_EQ(world->queuedChunks.size(), step.queued);
    }
    // An upkeep's request counts as the last one too.
    world->reupdateChunks({40.0f, 50.0f, 20.0f});
    const std::size_t afterUpkeep = world->queuedChunks.size();
    world->followSeer({40.0f, 50.0f, 20.0f});
    EXPECT_EQ(world->queuedChunks.size(), afterUpkeep);
}

// What the loading line and the benchmarks read as a filled view: chunks of the square that are
// loaded and shown, all of them or those ahead.
TEST_F(WorldStreaming, ViewFillCountsShownChunksOfTheSquareAndThoseAhead) {
    const glm::vec3 seer(8.0f, 50.0f, 8.0f); // chunk (0, 0): the square is -4 ... 3 both ways
    for (int x : {-4, 0, 1, 3}) {
        addAirChunk(x, 0)->isNew = false;
    }
    addAirChunk(2, 0);                // loaded, not shown
    addAirChunk(4, 0)->isNew = false; // shown, outside the square

    const World::ViewFill all = world->viewFill(seer);
    EXPECT_EQ(all.wanted, 64);
    EXPECT_EQ(all.shown, 4);

    // Heading +x: the columns from the seer's own on, 4 x 8 chunks, of which 0, 1 and 3 shown.
    const World::ViewFill east = world->viewFillAhead(seer, {1.0f, -0.5f, 0.0f});
    EXPECT_EQ(east.wanted, 32);
    EXPECT_EQ(east.shown, 3);
    // Straight down counts everything.
    EXPECT_EQ(world->viewFillAhead(seer, {0.0f, -1.0f, 0.0f}).wanted, 64);
}

TEST(WorldViewDistance, TheSquareTheUnloadRadiusAndTheHandoverScaleWithTheSide) {
    struct Case {
        int viewDistance;
        int lowest, highest;     // of the requested square around chunk 0
        float keptAt, droppedAt; // distances of a chunk centre from the seer
        int handover;
        std::size_t uploads;
    };
    // 8 is the game as it always was; a side the settings cannot give falls back to it.
    for (const Case& c :
         {Case{8, -4, 3, 135.0f, 136.0f, 4, 1}, Case{12, -6, 5, 203.0f, 204.5f, 9, 2},
          Case{4, -2, 1, 67.0f, 68.5f, 1, 1}, Case{32, -16, 15, 543.0f, 544.0f, 64, 16},
          Case{7, -4, 3, 135.0f, 136.0f, 4, 1}, Case{0, -4, 3, 135.0f, 136.0f, 4, 1}}) {
        SCOPED_TRACE(c.viewDistance);
        ScratchDir scratch;
        World world(c.viewDistance);
        world.generateAt({0.0f, 50.0f, 0.0f});
        std::set<int> xs;
        for (const glm::ivec2& p : world.queuedChunks) {
            xs.insert(p.x);
        }
        EXPECT_EQ(xs, range(c.lowest, c.highest));
        const std::size_t side = static_cast<std::size_t>(c.highest - c.lowest + 1);
        EXPECT_EQ(world.queuedChunks.size(), side * side);
        EXPECT_EQ(static_cast<std::size_t>(world.viewFill({0.0f, 50.0f, 0.0f}).wanted),
                  side * side);
        EXPECT_EQ(world.chunksPerHandover, c.handover);
        EXPECT_EQ(world.uploadsPerFrame(), c.uploads);

        for (const auto& [distance, unloaded] : {std::pair{c.keptAt, false}, {c.droppedAt, true}}) {
            auto chunk = makeFilledChunk({100, 0});
            chunk->saveOnDestroy = false;
            ASSERT_TRUE(world.addChunk(chunk.release(), 100, 0));
            world.reupdateChunks({100 * 16.0f + 8.0f + distance, 0.0f, 8.0f});
            EXPECT_EQ(world.getChunk(100, 0) == nullptr, unloaded) << distance;
            if (Chunk* left = world.getChunk(100, 0)) {
                world.chunks.erase(glm::ivec2(100, 0));
                delete left;
            }
        }
    }
}
