// Fixed views drawn by the window's own frame loop, compared with images committed from an
// earlier build: a faster way of drawing must not change the picture. Set
// ORVALUNE_WRITE_FRAME_IMAGES to a directory to write the images instead of comparing.
#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <stb_image_write.h>
#include <stb_image.h>

#include "ScratchDir.h"
#include "app/GameWindow.h"
#include "render/Scene.h"
#include "app/Hud.h"
#include "characters/BoxCollider.h"
#include "characters/Player.h"
#include "characters/Redisplay.h"
#include "world/Chunk.h"
#include "world/RandomGenerator.h"
#include "world/World.h"

namespace {

constexpr std::uint32_t FIXED_SEED = 20261221;
constexpr int WIDTH = 800;
const glm::vec3 MEADOW(120.0f, 100.0f, -120.0f);
// Deep views, where the most triangles are drawn: a closed cavern of stepped floor and ceiling,
// and the nano field's floor under its hanging ceiling.
const glm::vec3 SLOPE_CAVERN(-328.0f, 60.0f, 264.0f);
const glm::vec3 NANO_FIELD(-312.0f, 60.0f, -200.0f);
constexpr int HEIGHT = 600;
// Enough frames for the sky to be refreshed twice for the view, so nothing of the view before
// is left in it.
constexpr int FRAMES_PER_VIEW = 30;
// Where the drawing order differs, rounding may move an edge by a pixel: a few pixels may
// differ, the picture as a whole may not. A channel difference up to the slack is rounding.
constexpr int CHANNEL_SLACK = 24;
// Filled views: the share of pixels allowed beyond the slack, and the mean absolute difference
// per channel (of 255).
constexpr double MAX_OFF_PIXELS = 0.005;
constexpr double MAX_MEAN_DIFFERENCE = 0.5;
// A wireframe draws the shared edge of two neighbouring faces twice, in each face's colours, and
// the line drawn first shows: the order of faces inside a chunk decides it, pixel by pixel.
constexpr double MAX_OFF_PIXELS_LINES = 0.02;
constexpr double MAX_MEAN_DIFFERENCE_LINES = 1.0;

struct View {
    const char* name;
    glm::vec3 eye;
    glm::vec3 orientation;
    float k;
    bool wireframe;
    glm::vec3 place; // the 8 x 8 chunks around it are loaded
};

const View VIEWS[] = {
    {"plants", {150.0f, 38.0f, -60.0f}, {-1.0f, -0.3f, -1.0f}, 0.0f, false, MEADOW},
    {"black_hole", {112.0f, 60.0f, -112.0f}, {0.0f, 0.15f, -1.0f}, 0.0f, false, MEADOW},
    {"wireframe", {150.0f, 38.0f, -60.0f}, {-1.0f, -0.3f, -1.0f}, 0.0f, true, MEADOW},
    {"curvature", {112.0f, 70.0f, -112.0f}, {1.0f, -0.6f, 0.3f}, 0.004f, false, MEADOW},
    {"slope_cavern", SLOPE_CAVERN, {-0.4f, 0.05f, 1.0f}, 0.0f, false, SLOPE_CAVERN},
    {"nano_field", NANO_FIELD, {1.0f, -0.3f, 0.35f}, 0.0f, false, NANO_FIELD},
};

void noRedisplay() {}

struct Image {
    std::vector<unsigned char> rgb;
};

Image lastFrame;

// The back buffer is read before the swap, when it still certainly holds the frame.
void readThenSwap() {
    lastFrame.rgb.resize(WIDTH * HEIGHT * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, lastFrame.rgb.data());
    glutSwapBuffers();
}

int frozenClock() {
    return 5000; // the sky's time: 5 s
}

class FrameImage : public testing::TestWithParam<View> {
  public:
    // One window for every suite of the fixture (GLUT starts once a process), closed when the
    // whole program is done: a second window's start would end the process as if it passed.
    static void SetUpTestSuite() {
        if (window != nullptr) {
            return;
        }
        testing::AddGlobalTestEnvironment(new WindowCloser);
        scratch = std::make_unique<ScratchDir>();
        scratch->linkImports();
        std::ofstream("playerdata.txt")
            << MEADOW.x << ' ' << MEADOW.y << ' ' << MEADOW.z << "\n0\n";
        int argc = 1;
        static char name[] = "orvalune";
        static char* argv[] = {name, nullptr};
        window = new GameWindow(WIDTH, HEIGHT, argc, argv);
        ASSERT_TRUE(window->healthy);
        window->init();
        // The scene alone: the heads-up display over it has tests of its own.
        delete window->hud;
        window->hud = nullptr;
        // Frozen before any frame, whenever GLUT gets to draw its first: no time passes, the
        // player floats (loading never ends) and the world stays as loaded below.
        window->elapsedMs = frozenClock;
        window->lastTime = frozenClock();
        window->loaded = true;
        window->worldHeld = true;
        window->swapBuffers = readThenSwap;
        setRedisplayHandler(noRedisplay); // the test draws its frames itself
        for (int i = 0; i < 10; ++i) {
            glutMainLoopEvent(); // maps the window
        }
        loadAround(MEADOW);
    }
    static void closeWindow() {
        delete window;
        window = nullptr;
        mainWindow = nullptr; // or GLUT's exit handler would close it again
        scratch.reset();
    }
    struct WindowCloser : testing::Environment {
        void TearDown() override { closeWindow(); }
    };

    // The same chunks whatever ran before: the dice are reseeded for each place, and the chunks
    // of the place before are dropped (saved into the scratch directory).
    static void loadAround(const glm::vec3& place) {
        if (loadedPlace == place) {
            return;
        }
        RandomGenerator::get_instance().reseed(FIXED_SEED); // the same decorations every run
        World& world = *window->world;
        world.reupdateChunks(place);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while ((world.chunks.size() < 64 || !world.queuedChunks.empty()) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            world.processFinishedChunks();
        }
        ASSERT_EQ(world.chunks.size(), 64u);
        world.registerChunkMeshes(window->scene);
        world.connectChunks();
        loadedPlace = place;
    }

    static Image draw(const View& view) {
        loadAround(view.place);
        auto& player = *static_cast<Player*>(window->getCam());
        player.position = view.eye - glm::vec3(0.0f, player.cameraHeightOffset, 0.0f);
        player.Orientation = glm::normalize(view.orientation);
        player.k = view.k;
        player.wireframe = view.wireframe;
        for (int i = 0; i < FRAMES_PER_VIEW; ++i) {
            window->display();
            glutMainLoopEvent();
        }
        return lastFrame;
    }

    static GameWindow* window;
    static std::unique_ptr<ScratchDir> scratch;
    static glm::vec3 loadedPlace;
};

GameWindow* FrameImage::window = nullptr;
glm::vec3 FrameImage::loadedPlace(0.0f, -1.0f, 0.0f);
std::unique_ptr<ScratchDir> FrameImage::scratch;

TEST_P(FrameImage, MatchesTheCommittedImage) {
    const View& view = GetParam();
    const Image image = draw(view);
    const std::string file = std::string(view.name) + ".png";
    const auto write = [&](const std::filesystem::path& dir) {
        stbi_flip_vertically_on_write(1); // GL rows run bottom up
        const std::string path = (dir / file).string();
        return stbi_write_png(path.c_str(), WIDTH, HEIGHT, 3, image.rgb.data(), WIDTH * 3) != 0;
    };
    if (const char* out = std::getenv("ORVALUNE_WRITE_FRAME_IMAGES")) {
        ASSERT_TRUE(write(out));
        GTEST_SKIP() << "wrote " << file << " into " << out;
    }

    const std::string golden = (sourceDir() / "tests/app/frames" / file).string();
    stbi_set_flip_vertically_on_load(1);
    int w = 0, h = 0, channels = 0;
    unsigned char* expected = stbi_load(golden.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(expected, nullptr) << golden;
    ASSERT_EQ(w, WIDTH);
    ASSERT_EQ(h, HEIGHT);
    long long off = 0;
    double sum = 0.0;
    for (std::size_t i = 0; i < image.rgb.size(); i += 3) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(int(image.rgb[i + c]) - int(expected[i + c]));
            worst = std::max(worst, d);
            sum += d;
        }
        off += worst > CHANNEL_SLACK ? 1 : 0;
    }
    stbi_image_free(expected);
    const double pixels = WIDTH * HEIGHT;
    std::cout << view.name << ": " << off << " pixels beyond the slack, mean difference "
              << sum / (3.0 * pixels) << "\n";
    const double maxOff = view.wireframe ? MAX_OFF_PIXELS_LINES : MAX_OFF_PIXELS;
    const double maxMean = view.wireframe ? MAX_MEAN_DIFFERENCE_LINES : MAX_MEAN_DIFFERENCE;
    const bool close = off / pixels <= maxOff && sum / (3.0 * pixels) <= maxMean;
    if (!close) {
        // Kept beside the test program for a look.
        write(std::filesystem::path(ORVALUNE_BINARY_DIR));
    }
    EXPECT_LE(off / pixels, maxOff) << off << " pixels differ in " << view.name;
    EXPECT_LE(sum / (3.0 * pixels), maxMean) << view.name;
}

// A narrower field of view from the settings shows the middle of the wider view enlarged: each
// pixel of the ground below the horizon matches the wider picture's pixel that many times nearer
// the centre far better than the one at the same place.
TEST_F(FrameImage, ANarrowerFieldOfViewEnlargesTheMiddleOfTheView) {
    const View& view = VIEWS[0];
    const Image wide = draw(view);
    window->renderer.FOV = 60.0f;
    const Image narrow = draw(view);
    window->renderer.FOV = 90.0f;
    const double zoom = 1.0 / std::tan(30.0 * 3.14159265358979 / 180.0); // tan 45 / tan 30
    const auto difference = [&](double scale) {
        double sum = 0.0;
        int count = 0;
        // GL rows run bottom up: the lower half of the picture is rows 0 to HEIGHT / 2.
        for (int y = 0; y < HEIGHT / 2; y += 2) {
            for (int x = 0; x < WIDTH; x += 2) {
                const int wx = static_cast<int>(WIDTH / 2.0 + (x + 0.5 - WIDTH / 2.0) / scale);
                const int wy = static_cast<int>(HEIGHT / 2.0 + (y + 0.5 - HEIGHT / 2.0) / scale);
                for (int c = 0; c < 3; ++c) {
                    sum += std::abs(int(narrow.rgb[(y * WIDTH + x) * 3 + c]) -
                                    int(wide.rgb[(wy * WIDTH + wx) * 3 + c]));
                }
                ++count;
            }
        }
        return sum / (3.0 * count);
    };
    const double enlarged = difference(zoom);
    const double inPlace = difference(1.0);
    std::cout << "field of view 60 against 90: mean difference " << enlarged << " enlarged, "
              << inPlace << " in place\n";
    EXPECT_LT(enlarged, 0.5 * inPlace);
}

// Standing where the benchmark stands in a sea of water crosses and among trees over grass,
// where the plant crosses away from the eye are drawn only where their boxes show.
struct StandingCase {
    const char* name;
    int x;
    int z;
    glm::vec3 orientation;
};
const StandingCase STANDING_CASES[] = {
    {"sea", 584, 552, {0.0f, -0.37f, 0.93f}},
    {"grassland", 248, -600, {0.0f, -0.37f, 0.93f}},
};

// The walk through the sections, the quads a camera at rest found no pixel of and the
// occlusion queries of the plant crosses leave out only what cannot be seen: every filled view
// of a flat world is the same pixel for pixel without them.
TEST_F(FrameImage, LeavingOutUnseenSectionsChangesNoPixel) {
    std::vector<View> views(std::begin(VIEWS), std::end(VIEWS));
    for (const StandingCase& stand : STANDING_CASES) {
        const glm::vec3 place(stand.x + 0.5f, 64.0f, stand.z + 0.5f);
        loadAround(place);
        // The eye over the highest ground a player stands on: water does not hold one up.
        const World& world = *window->world;
        int feet = Chunk::SIZE_Y - 1;
        while (feet > 1 &&
               !isSolidPoint(glm::vec3(place.x, static_cast<float>(feet) - 0.5f, place.z), world)) {
            --feet;
        }
        const float eyeHeight = static_cast<Player*>(window->getCam())->cameraHeightOffset;
        views.push_back({stand.name,
                         glm::vec3(place.x, static_cast<float>(feet) + eyeHeight, place.z),
                         stand.orientation, 0.0f, false, place});
    }
    for (const View& view : views) {
        if (view.k != 0.0f || view.wireframe) {
            continue; // drawn without the walk
        }
        const Image walked = draw(view);
        const int reached = window->scene->sectionsReached();
        const long hidden = window->scene->quadsHiddenByDepth();
        const long plantsHidden = window->scene->plantQuadsHiddenByDepth();
        // Turned ever so little, the next frame trusts nothing of the picture before.
        auto& player = *static_cast<Player*>(window->getCam());
        player.Orientation =
            glm::normalize(glm::normalize(view.orientation) + glm::vec3(0.002f, 0.0f, 0.0f));
        window->display();
        glutMainLoopEvent();
        EXPECT_EQ(window->scene->quadsHiddenByDepth(), 0) << view.name;
        EXPECT_EQ(window->scene->plantQuadsHiddenByDepth(), 0) << view.name;
        window->scene->hideUnseenSections = false;
        const Image whole = draw(view);
        window->scene->hideUnseenSections = true;
        long long differing = 0;
        for (std::size_t i = 0; i < whole.rgb.size(); i += 3) {
            differing +=
                std::equal(whole.rgb.begin() + i, whole.rgb.begin() + i + 3, walked.rgb.begin() + i)
                    ? 0
                    : 1;
        }
        std::cout << view.name << ": " << reached << " of " << 64 * 8 << " sections reached, "
                  << hidden
                  << " quads left out as the same picture before showed none of their pixels ("
                  << plantsHidden << " plant quads), " << differing << " pixels differ\n";
        EXPECT_GT(reached, 0) << view.name;
        EXPECT_GT(hidden, 0) << view.name; // every view has faces behind others
        if (std::string(view.name) == "sea" || std::string(view.name) == "plants") {
            EXPECT_GT(plantsHidden, 0) << view.name; // crosses behind crosses
        }
        EXPECT_EQ(differing, 0) << view.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Views, FrameImage, testing::ValuesIn(VIEWS),
                         [](const testing::TestParamInfo<View>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
