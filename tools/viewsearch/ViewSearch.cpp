// Finds each biome's hardest standing view: in a few places of the biome, a few headings each,
// the view whose frame sends the most triangles to the rasteriser once its chunks are shown. Prints
// the winner of every biome as a line for the frame benchmark's list. Run under xvfb-run; it works
// in a scratch directory of its own. With VIEWSEARCH_SHOTS set to a directory it also writes a
// picture of each winner there.
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <stb_image_write.h>

#include "DrawnTriangles.h"
#include "PlaceLoading.h"
#include "app/GameWindow.h"
#include "characters/Player.h"
#include "characters/Redisplay.h"
#include "world/RandomGenerator.h"
#include "world/World.h"
#include "world/terrain/BiomeTable.h"

namespace {

constexpr std::uint32_t FIXED_SEED = 20261221; // the benchmark's decorations
constexpr int SEARCH_RADIUS_CHUNKS = 100;      // 1600 blocks around the origin
constexpr int PLACES_PER_BIOME = 6;
// Blocks between any two places along x or z: their squares of 8 x 8 chunks share no chunk, so
// every place's chunks are built afresh, in the order the benchmark builds them.
constexpr int PLACE_SPACING = 9 * 16;
constexpr int CREATURE_FREE = 100; // blocks from the origin along x or z
constexpr int SPOT_REACH = 4;      // columns from a place's centre to look for ground
// The benchmark's first view, where the game starts.
constexpr int START_X = 120;
constexpr int START_Z = -120;
constexpr int YAWS = 8;
constexpr float PITCHES[] = {-0.4f, 0.0f, 0.4f};

const char* const BIOME_NAMES[BIOME_COUNT] = {
    "grassland", "metal lattice", "sea",        "flower meadow", "lunar plain",
    "desert",    "nano field",    "laboratory", "base",          "slope cavern"};

struct Place {
    int x;
    int z;
};

struct Found {
    glm::vec3 eye{0.0f};
    glm::vec3 heading{0.0f, 0.0f, -1.0f};
    GLuint64 triangles = 0;
};

// A chunk whose columns (sampled) are all of the biome, with its neighbours when wide is set.
bool chunkOfBiome(int biome, int cx, int cz, bool wide) {
    const int reach = wide ? 1 : 0;
    for (int dx = -reach; dx <= reach; ++dx) {
        for (int dz = -reach; dz <= reach; ++dz) {
            for (int x = 0; x < 16; x += 5) {
                for (int z = 0; z < 16; z += 5) {
                    if (biomeAt((cx + dx) * 16 + x, (cz + dz) * 16 + z) != biome) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

// The biome's places nearest the origin, wide ones (3 x 3 chunks of the biome) first, single
// chunks for a narrow biome; none near a place taken before.
std::vector<Place> placesOf(int biome, std::vector<Place>& taken) {
    std::vector<Place> chunks;
    for (int cx = -SEARCH_RADIUS_CHUNKS; cx <= SEARCH_RADIUS_CHUNKS; ++cx) {
        for (int cz = -SEARCH_RADIUS_CHUNKS; cz <= SEARCH_RADIUS_CHUNKS; ++cz) {
            chunks.push_back({cx, cz});
        }
    }
    std::sort(chunks.begin(), chunks.end(), [](const Place& a, const Place& b) {
        return a.x * a.x + a.z * a.z < b.x * b.x + b.z * b.z;
    });
    std::vector<Place> places;
    for (const bool wide : {true, false}) {
        for (const Place& c : chunks) {
            if (places.size() == PLACES_PER_BIOME) {
                return places;
            }
            const Place centre{c.x * 16 + 8, c.z * 16 + 8};
            const bool apart = std::all_of(taken.begin(), taken.end(), [&](const Place& p) {
                return std::max(std::abs(p.x - centre.x), std::abs(p.z - centre.z)) >=
                       PLACE_SPACING;
            });
            // Creatures come where loading ends near the origin; the benchmark has none.
            const bool creatureFree =
                std::abs(centre.x) >= CREATURE_FREE || std::abs(centre.z) >= CREATURE_FREE;
            if (apart && creatureFree && chunkOfBiome(biome, c.x, c.z, wide)) {
                places.push_back(centre);
                taken.push_back(centre);
            }
        }
    }
    return places;
}

GameWindow* window = nullptr;

Player& player() {
    return *static_cast<Player*>(window->getCam());
}

GLuint64 trianglesOf(const glm::vec3& eye, const glm::vec3& heading, DrawnTriangles& counter) {
    Player& p = player();
    GLuint64 count = 0;
    for (int frame = 0; frame < 2; ++frame) { // the first one settles the camera
        p.position = eye - glm::vec3(0.0f, p.cameraHeightOffset, 0.0f);
        p.Orientation = heading;
        counter.begin();
        window->display();
        count = counter.end();
        glutMainLoopEvent();
    }
    return count;
}

Found hardestView(int biome, std::vector<Place>& taken, DrawnTriangles& counter) {
    Found best;
    for (const Place& place : placesOf(biome, taken)) {
        if (!loadAround(*window, glm::vec3(place.x, 64.0f, place.z), FIXED_SEED)) {
            std::fprintf(stderr, "chunks around %d %d did not come\n", place.x, place.z);
            std::exit(1);
        }
        // The centre column, or the nearest one with room to stand (a lattice beam may fill it).
        std::optional<glm::vec3> spot;
        for (int r = 0; r <= SPOT_REACH && !spot; ++r) {
            for (int dx = -r; dx <= r && !spot; ++dx) {
                for (int dz = -r; dz <= r && !spot; ++dz) {
                    const int x = place.x + dx;
                    const int z = place.z + dz;
                    if (std::max(std::abs(dx), std::abs(dz)) != r) {
                        continue;
                    }
                    if (const std::optional<float> feet = standingHeight(*window->world, x, z)) {
                        spot = glm::vec3(x + 0.5f, *feet + player().cameraHeightOffset, z + 0.5f);
                    }
                }
            }
        }
        if (!spot) {
            continue;
        }
        const glm::vec3 eye = *spot;
        for (int yaw = 0; yaw < YAWS; ++yaw) {
            const float angle = 6.2831853f * static_cast<float>(yaw) / YAWS;
            for (const float pitch : PITCHES) {
                const glm::vec3 heading =
                    glm::normalize(glm::vec3(std::cos(angle), pitch, std::sin(angle)));
                const GLuint64 triangles = trianglesOf(eye, heading, counter);
                if (triangles > best.triangles) {
                    best = {eye, heading, triangles};
                }
            }
        }
    }
    return best;
}

void noRedisplay() {}

std::vector<unsigned char> lastFrame;

// The back buffer is read before the swap, when it still certainly holds the frame.
void readThenSwap() {
    const int w = GameWindow::DEFAULT_WIDTH;
    const int h = GameWindow::DEFAULT_HEIGHT;
    lastFrame.resize(static_cast<std::size_t>(w * h * 3));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, lastFrame.data());
    glutSwapBuffers();
}

void saveShot(const Found& view, const std::filesystem::path& file) {
    if (!loadAround(*window, view.eye, FIXED_SEED)) {
        return;
    }
    DrawnTriangles counter;
    window->swapBuffers = readThenSwap;
    for (int i = 0; i < 12; ++i) { // a sky image marched for this view
        trianglesOf(view.eye, view.heading, counter);
    }
    window->swapBuffers = glutSwapWindowBuffers;
    stbi_flip_vertically_on_write(1);
    stbi_write_png(file.string().c_str(), GameWindow::DEFAULT_WIDTH, GameWindow::DEFAULT_HEIGHT, 3,
                   lastFrame.data(), GameWindow::DEFAULT_WIDTH * 3);
}

} // namespace

int main() {
    const std::filesystem::path source = std::filesystem::current_path();
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                          ("orvalune-viewsearch-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);
    std::filesystem::create_directory_symlink(std::filesystem::path(ORVALUNE_SOURCE_DIR) / "src",
                                              "src");
    std::ofstream("playerdata.txt") << "0 100 0\n0\n";

    int argc = 1;
    char name[] = "viewsearch";
    char* argv[] = {name, nullptr};
    window = new GameWindow(GameWindow::DEFAULT_WIDTH, GameWindow::DEFAULT_HEIGHT, argc, argv);
    if (!window->healthy) {
        std::fprintf(stderr, "no GL window: run under xvfb-run\n");
        return 1;
    }
    RandomGenerator::get_instance().reseed(FIXED_SEED);
    window->init();
    setRedisplayHandler(noRedisplay);
    window->loaded = true; // no creatures, and the player keeps floating
    player().canFly = true;
    player().canCollide = false;
    // A directory for a picture of every winner, to tell what is in view.
    const char* shots = std::getenv("VIEWSEARCH_SHOTS");
    {
        DrawnTriangles counter;
        std::vector<Place> taken = {{START_X, START_Z}};
        for (int biome = 0; biome < BIOME_COUNT; ++biome) {
            const Found best = hardestView(biome, taken, counter);
            std::printf("    {\"%s\", %d, %d, {%.2ff, %.2ff, %.2ff}}, // eye at %.1f: %.1fk "
                        "triangles\n",
                        BIOME_NAMES[biome], static_cast<int>(std::floor(best.eye.x)),
                        static_cast<int>(std::floor(best.eye.z)), best.heading.x, best.heading.y,
                        best.heading.z, best.eye.y, static_cast<double>(best.triangles) / 1000.0);
            if (shots != nullptr) {
                saveShot(best,
                         std::filesystem::path(shots) / (std::string(BIOME_NAMES[biome]) + ".png"));
            }
            std::fflush(stdout);
        }
    }
    delete window;
    window = nullptr;
    mainWindow = nullptr;
    std::filesystem::current_path(source);
    std::filesystem::remove_all(scratch);
    return 0;
}
