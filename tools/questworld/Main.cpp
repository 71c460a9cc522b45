// questworld <dir>: prepares the world of the full-quest scenario in <dir> (saves/ and
// playerdata.txt, written by the game's own chunk and player-file writers) and the moves that
// play it, <dir>/quest-plan.txt. Before writing, it plays the moves itself with the game's own
// player, ray march, drag-to-look rule and machines, so the plan is known to reach the victory.
//
// quest-plan.txt: a first line "position<TAB>x y z" (the feet, as the position report prints
// them), then one line per move: the terminal text that answers it, the machine it completes
// (or "-"), and the drag's pointer positions "x,y x,y ..." in the 800 x 600 window, after which
// the action key is pressed. A last line with "-" as its answer only turns the view (to the sky).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "AimPlanner.h"
#include "QuestLayout.h"
#include "blocks/BlockDataRegistry.h"
#include "blocks/BlockTable.h"
#include "characters/Player.h"
#include "characters/PlayerDataFile.h"
#include "machines/MachineCatalogue.h"
#include "machines/SpatialRecipe.h"
#include "world/BlockChange.h"
#include "world/Chunk.h"
#include "world/Coordinates.h"
#include "world/World.h"

namespace {

using glm::ivec3;

// Every chunk the game requests around the spot, and one more on each side.
constexpr int CHUNK_RADIUS = 5;
const glm::vec3 START_VIEW(0.0f, -0.5f, 2.0f); // the renderer's first view

// The chunk at (cx, cz) of the prepared world.
std::vector<BlockID> chunkContents(const QuestLayout& layout, glm::ivec2 c) {
    std::vector<BlockID> blocks(Chunk::VOLUME, BLOCK_AIR);
    Chunk scratch(c, std::move(blocks));
    for (int x = 0; x < Chunk::SIZE_X; ++x) {
        for (int z = 0; z < Chunk::SIZE_Z; ++z) {
            for (int y = 0; y < layout.floorTop; ++y) {
                scratch.setBlock(x, y, z, BLOCK_STONE);
            }
        }
    }
    auto put = [&](const std::vector<LayoutBlock>& list) {
        for (const LayoutBlock& b : list) {
            const ivec3 at = layout.spot + b.at;
            if (chunkOf(at.x) == c.x && chunkOf(at.z) == c.y) {
                scratch.setBlock(localOf(at.x), at.y, localOf(at.z), b.id);
            }
        }
    };
    put(layout.props);
    put(layout.stash);
    scratch.saveOnDestroy = false;
    return scratch.blocks;
}

template <class Each> void forEachChunk(const QuestLayout& layout, Each each) {
    const int cx = chunkOf(layout.spot.x), cz = chunkOf(layout.spot.z);
    for (int x = cx - CHUNK_RADIUS; x <= cx + CHUNK_RADIUS - 1; ++x) {
        for (int z = cz - CHUNK_RADIUS; z <= cz + CHUNK_RADIUS - 1; ++z) {
            each(glm::ivec2(x, z));
        }
    }
}

glm::vec3 feetOf(const QuestLayout& layout) {
    return glm::vec3(layout.spot) + glm::vec3(0.5f, 0.0f, 0.5f);
}

std::string events(const Turn& turn) {
    std::string text;
    for (const glm::ivec2& e : turn.events) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(e.x);
        text += ',';
        text += std::to_string(e.y);
    }
    return text;
}

struct Outcome {
    std::vector<std::string> plan;
    std::optional<ivec3> refusedStash; // a stash cell the player cannot aim at
    std::string error;
};

class Simulation {
  public:
    Simulation(const QuestLayout& layout, const BlockDataRegistry& registry) : layout(layout) {
        world.registry = &registry;
        forEachChunk(layout, [&](glm::ivec2 c) {
            world.addChunk(new Chunk(c, chunkContents(layout, c)), c.x, c.y);
        });
        world.connectChunks();
    }
    ~Simulation() {
        // The played world is not the prepared one: nothing of it may reach the disk.
        for (auto& [position, chunk] : world.chunks) {
            chunk->saveOnDestroy = false;
            chunk->unlinkNeighbors();
            delete chunk;
        }
        world.chunks.clear();
    }

    Outcome play(const BlockDataRegistry& registry) {
        Outcome out;
        Player player(800, 600, feetOf(layout));
        player.canFly = false;
        player.Orientation = START_VIEW;
        const glm::vec3 eye = player.position + glm::vec3(0.0f, player.cameraHeightOffset, 0.0f);
        for (const QuestMove& move : layout.moves) {
            const ivec3 at = layout.spot + move.at;
            std::optional<Turn> turn;
            if (move.kind == QuestMove::Pick) {
                turn = aimAt(world, eye, player.Orientation, {at, std::nullopt});
            } else {
                for (const ivec3& n : {ivec3(0, -1, 0), ivec3(0, 0, 1), ivec3(0, 0, -1),
                                       ivec3(1, 0, 0), ivec3(-1, 0, 0), ivec3(0, 1, 0)}) {
                    if (!turn && blockAt(at + n) != BLOCK_AIR) {
                        turn = aimAt(world, eye, player.Orientation, {at + n, at});
                    }
                }
            }
            if (!turn) {
                if (move.kind == QuestMove::Pick && move.at.y == -1) {
                    out.refusedStash = move.at;
                }
                out.error = std::string(move.kind == QuestMove::Pick ? "no aim picks up "
                                                                     : "no aim puts down ") +
                            registry.get(move.id).name + " at " + describe(move.at);
                return out;
            }
            player.Orientation = turn->orientation;
            std::ostringstream said;
            std::streambuf* previous = std::cout.rdbuf(said.rdbuf());
            player.raycastBreakBlock(world, Player::MAX_RANGE);
            std::cout.rdbuf(previous);
            const std::string answer = move.kind == QuestMove::Pick
                                           ? "Reclaimed: " + registry.get(move.id).name
                                           : std::string("Manifested fresh air!");
            const bool done = move.kind == QuestMove::Pick ? player.selectedBlock == move.id
                                                           : player.selectedBlock == BLOCK_AIR;
            const std::string assembled = "Machine assembled: ";
            const std::size_t machines = countOf(said.str(), assembled);
            const bool rightMachine =
                move.machine.empty()
                    ? machines == 0
                    : machines == 1 && said.str().find(" -> " + move.machine) != std::string::npos;
            if (!done || said.str().find(answer) == std::string::npos || !rightMachine) {
                out.error =
                    "the move at " + describe(move.at) + " did not go as planned: " + said.str();
                return out;
            }
            out.plan.push_back(answer + "\t" + (move.machine.empty() ? "-" : move.machine) + "\t" +
                               events(*turn));
        }
        // Up at the sky, straight ahead, for the screenshots of the black hole.
        const Turn sky = turnTowards(player.Orientation, glm::vec3(0.0f, 0.8f, 1.0f));
        out.plan.push_back("-\t-\t" + events(sky));
        return out;
    }

  private:
    const QuestLayout& layout;
    World world;

    BlockID blockAt(const ivec3& at) const {
        const Chunk* c = world.getChunk(chunkOf(at.x), chunkOf(at.z));
        return c != nullptr ? c->getBlock(localOf(at.x), at.y, localOf(at.z)) : BlockID(BLOCK_AIR);
    }
    static std::string describe(const ivec3& at) {
        std::ostringstream text;
        text << "(" << at.x << ", " << at.y << ", " << at.z << ")";
        return text.str();
    }
    static std::size_t countOf(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1)) {
            ++n;
        }
        return n;
    }
};

bool writeWorld(const QuestLayout& layout) {
    std::filesystem::create_directories("saves");
    bool ok = true;
    forEachChunk(layout, [&](glm::ivec2 c) {
        Chunk chunk(c, chunkContents(layout, c));
        ok = chunk.save() && ok;
        chunk.saveOnDestroy = false;
    });
    std::string reason;
    if (!writePlayerRecord(PLAYER_FILE, PlayerRecord{feetOf(layout), BLOCK_AIR}, reason)) {
        std::cerr << "questworld: cannot write " << PLAYER_FILE << ": " << reason << std::endl;
        ok = false;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: questworld <directory>" << std::endl;
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    BlockDataRegistry registry;
    registerBlockTable(registry);
    {
        std::ostringstream listing;
        std::streambuf* previous = std::cout.rdbuf(listing.rdbuf());
        initSpatialRecipes(registry);
        std::cout.rdbuf(previous);
    }
    setBlockChangeHandler(trySpatialRecipes);

    std::vector<ivec3> refused;
    for (;;) {
        const QuestLayout layout = questLayout(refused);
        Outcome outcome;
        {
            Simulation simulation(layout, registry);
            outcome = simulation.play(registry);
        }
        if (outcome.error.empty()) {
            if (!writeWorld(layout)) {
                return 1;
            }
            std::ofstream plan("quest-plan.txt");
            const glm::vec3 feet = feetOf(layout);
            plan << "position\t" << feet.x << " " << feet.y << " " << feet.z << "\n";
            for (const std::string& line : outcome.plan) {
                plan << line << "\n";
            }
            std::cout << "questworld: " << outcome.plan.size() - 1 << " moves, " << refused.size()
                      << " stash cells left out" << std::endl;
            for (const ivec3& r : refused) {
                std::cout << "  left out " << r.x << " " << r.z << std::endl;
            }
            return plan ? 0 : 1;
        }
        if (!outcome.refusedStash) {
            std::cerr << "questworld: " << outcome.error << " (" << refused.size()
                      << " stash cells left out:";
            for (const ivec3& r : refused) {
                std::cerr << " " << r.x << "," << r.z;
            }
            std::cerr << ")" << std::endl;
            return 1;
        }
        refused.push_back(*outcome.refusedStash);
    }
}
