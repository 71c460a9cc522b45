#include "app/GameWindow.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>
#include <utility>

#include <GL/freeglut.h>

#include "app/FrameTicks.h"
#include "app/GlutCallbacks.h"
#include "app/Hud.h"
#include "characters/Entity.h"
#include "characters/Player.h"
#include "characters/Redisplay.h"
#include "machines/MachineCatalogue.h"
#include "machines/SpatialRecipe.h"
#include "machines/Victory.h"
#include "meshing/ChunkMaterial.h"
#include "meshing/ChunkUpload.h"
#include "render/ActiveCamera.h"
#include "render/BlockOutline.h"
#include "render/CreatureBody.h"
#include "render/Scene.h"
#include "sky/BlackHole.h"
#include "sky/FullScreenQuad.h"
#include "sky/HoleFBO.h"
#include "sky/ScreenShader.h"
#include "sky/ShaderLoader.h"
#include "sky/SkyPasses.h"
#include "sky/SkyTiles.h"
#include "world/BlockChange.h"
#include "world/World.h"

GameWindow* mainWindow = nullptr;

namespace {

constexpr float CLEAR_COLOR[4] = {0.8f, 0.9f, 0.1f, 1.0f};

// What every creature is made of: a hopping block-placer with the player's jump, reach and
// walking speed.
constexpr float CREATURE_JUMP_HEIGHT = 6.5f;
constexpr float CREATURE_REACH = 5.0f;
constexpr BlockID CREATURE_BLOCK = BLOCK_MILITARY_BLOCK;
constexpr float CREATURE_SPEED = 6.0f;
constexpr float CREATURE_MOVE_INTERVAL = 1.0f; // seconds between two throws of its dice
constexpr int CREATURE_JUMP_ONE_IN = 10;
constexpr int CREATURE_PLACE_ONE_IN = 10;
constexpr bool CREATURE_PLACES_BLOCKS = true;

Entity* newCreature(int width, int height, const glm::vec3& at) {
    return new Entity(width, height, at, GameWindow::CREATURE_TEXTURE, CREATURE_JUMP_HEIGHT,
                      CREATURE_REACH, CREATURE_BLOCK, CREATURE_SPEED, CREATURE_MOVE_INTERVAL,
                      CREATURE_JUMP_ONE_IN, CREATURE_PLACE_ONE_IN, CREATURE_PLACES_BLOCKS);
}

} // namespace

int glutElapsedMs() {
    return glutGet(GLUT_ELAPSED_TIME);
}

void glutSwapWindowBuffers() {
    glutSwapBuffers();
}

GameWindow::GameWindow(int width, int height, int argc, char** argv) {
    mainWindow = this;
    WINDOW_WIDTH = width;
    WINDOW_HEIGHT = height;
    healthy = true;
    scene = new Scene();
    if (!windowInit(argc, argv)) {
        healthy = false;
    }
}

GameWindow::~GameWindow() {
    delete hud;
    hud = nullptr;
    delete outline;
    outline = nullptr;
    // The player file goes to the writer ahead of the unchanged chunks, which the world hands
    // over after its changed ones.
    if (auto* player = dynamic_cast<Player*>(renderer.camera); player != nullptr && world) {
        player->saveAtClose(world->writer);
    }
    // The world goes first: its chunks save themselves and take their meshes out of the scene.
    delete world;
    world = nullptr;
    for (Entity* creature : entities) {
        scene->removeMesh(creature->selfMesh);
        delete creature;
    }
    entities.clear();
    delete quad;
    delete holeFBO;
    delete holeBackFBO;
    delete skyTiles;
    delete hole;
    quad = nullptr;
    holeFBO = nullptr;
    holeBackFBO = nullptr;
    skyTiles = nullptr;
    hole = nullptr;
    if (screenProgram != 0) {
        glDeleteProgram(screenProgram);
    }
    delete scene;
    scene = nullptr;
}

bool GameWindow::windowInit(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    glutCreateWindow("Orvalune");
    if (glewInit() != GLEW_OK) {
        std::cerr << "Failed to initialize GLEW!" << std::endl;
        healthy = false;
        return false;
    }
    glutKeyboardFunc(Pkeyboard);
    glutKeyboardUpFunc(PkeyboardUp);
    glutSpecialFunc(PspecialKeys);
    glutMouseFunc(PmouseClick);
    glutMotionFunc(PmouseMotion);
    glutDisplayFunc(Pdisp);
    glutReshapeFunc(reshapeCallback);
    glutCloseFunc(onClose);
    setRedisplayHandler(glutPostRedisplay);
    glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    return true;
}

void GameWindow::init() {
    if (!healthy) {
        return; // without GL entry points nothing below can be built
    }
    renderer.FOV = settings.fov;
    renderer.init(WINDOW_WIDTH, WINDOW_HEIGHT);
    renderer.camera->sensitivity = settings.mouseSensitivity;
    renderer.camera->invertMouse = settings.invertMouse;
    // Through mainWindow, so that a closed window answers no camera.
    setActiveCameraHandler([] { return mainWindow != nullptr ? mainWindow->getCam() : nullptr; });
    installChunkUpload();
    // Built now rather than with the first chunk shown, whose frame would carry it.
    solidChunkMaterial();
    scene->solidQuadIds = quadIdMaterial(false);
    scene->cutoutQuadIds = quadIdMaterial(true);
    scene->plantQuadIds = plantQuadIdMaterial();
    isCutoutTile(glm::vec2(0.0f));
    installCreatureBodies();
    world = new World(settings.viewDistance);
    world->registry = &scene->registry;
    setBlockChangeHandler(trySpatialRecipes);
    setVictoryHandler([] {
        if (mainWindow != nullptr) {
            mainWindow->setWin();
        }
    });
    initSpatialRecipes(scene->registry);
    glClearColor(CLEAR_COLOR[0], CLEAR_COLOR[1], CLEAR_COLOR[2], CLEAR_COLOR[3]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    hole = new BlackHole();
    holeFBO = new HoleFBO(WINDOW_WIDTH, WINDOW_HEIGHT);
    holeBackFBO = new HoleFBO(WINDOW_WIDTH, WINDOW_HEIGHT);
    skyTiles = new SkyTiles();
    skyTiles->resize(WINDOW_WIDTH, WINDOW_HEIGHT);
    quad = new FullScreenQuad();
    initScreenShader();
    outline = new BlockOutline();
    hud = new Hud(scene->registry, assembledFilePath());
    Hud::listenForNotices();
    if (settings.fullscreen) {
        glutFullScreen();
    }
}

void GameWindow::toggleFullScreen() {
    // The reshape that follows resizes everything drawn.
    glutFullScreenToggle();
}

void GameWindow::initScreenShader() {
    screenProgram = createProgram(SCREEN_VERTEX_SOURCE, SCREEN_FRAGMENT_SOURCE);
    screenTextureLoc = glGetUniformLocation(screenProgram, "screenTexture");
}

void GameWindow::resize(int width, int height) {
    if (holeFBO != nullptr) {
        delete holeBackFBO;
        holeBackFBO = new HoleFBO(width, height);
        // A new target holds no image until the hole is next marched, up to ten frames on: the
        // old sky, stretched, stands in for it meanwhile.
        if (width > 0 && height > 0 && WINDOW_WIDTH > 0 && WINDOW_HEIGHT > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, holeFBO->getFBO());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, holeBackFBO->getFBO());
            glBlitFramebuffer(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, 0, 0, width, height,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        delete holeFBO;
        holeFBO = holeBackFBO;
        holeBackFBO = new HoleFBO(width, height);
        holeShown = false;
        holePart = HOLE_IMAGE_PARTS; // the image under way had the old size
        skyTiles->resize(width, height);
    }
    WINDOW_WIDTH = width;
    WINDOW_HEIGHT = height;
    glViewport(0, 0, width, height);
}

void GameWindow::setWin() {
    hole->pulsating = true;
}

void GameWindow::display() {
    if (!healthy) {
        return;
    }
    const int frameStart = elapsedMs();
    deltaTime = static_cast<float>(frameStart - lastTime) / 1000.0f;
    lastTime = frameStart;
    UpkeepTick tick;
    if (!worldHeld) {
        tick = keepWorldStreaming();
    }
    updateCharacters();
    if (!worldHeld) {
        // Where the player now is, from the first frame on and as soon as it enters another
        // chunk, so the worker need not wait for the next upkeep.
        world->followSeer(renderer.camera->Position);
    }
    autosave.tick(frameStart, *world, renderer.camera);

    // The sky's off-screen passes first: the window is then cleared and drawn in one go, and a
    // software rasteriser need not store its cleared tiles and load them back around them.
    refreshSky(frameStart);
    if (!worldHeld) {
        handOverChunks(tick);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (hud != nullptr) {
        hud->drawBeforeWorld(*this); // an open panel hides the world behind it
    }
    renderer.render();
    // The sky goes behind the opaque world rather than under it, so the pixels the world covers
    // are not painted twice; what is drawn after the sky may blend over it.
    scene->displayOpaque();
    skyTiles->compositeBehind(screenProgram, screenTextureLoc, *holeFBO, *quad, WINDOW_WIDTH,
                              WINDOW_HEIGHT, nextHolePart());
    scene->displayRest();
    outlineAimedBlock();
    if (hud != nullptr) {
        hud->drawFrame(*this, frameStart);
    }
    swapBuffers();

    paceFrame(frameStart);
    if (advanceLoading(loaded, loadingRemaining, deltaTime)) {
        endLoading();
    }
}

void GameWindow::refreshSky(int frameStart) {
    // The hole's passes run without depth; the world after them needs it back, and its
    // materials' textures on unit 0.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    marchHole(frameStart);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void GameWindow::marchHole(int frameStart) {
    const float time = static_cast<float>(frameStart) / 1000.0f;
    const CameraController* cam = renderer.camera;
    skyTiles->collect(cam->Position, cam->Orientation, cam->k);
    if (advanceHoleTick(holeTick)) {
        if (holeShown && holePart == HOLE_IMAGE_PARTS) {
            std::swap(holeFBO, holeBackFBO);
        } else {
            // Nothing marched to show yet (the first frame, or just after a resize).
            renderHoleInto(*hole, *holeFBO, *quad, time, WINDOW_WIDTH, WINDOW_HEIGHT);
            holeShown = true;
        }
        beginHoleImage(*hole, *holeBackFBO, time, WINDOW_WIDTH, WINDOW_HEIGHT);
        skyTiles->beginImage();
        holePart = 0;
    }
    if (holePart < HOLE_IMAGE_PARTS) {
        renderHolePart(
            *hole, *holeBackFBO, *quad, holePart++, WINDOW_WIDTH, WINDOW_HEIGHT,
            [this](int column, int row) { return skyTiles->take(*holeBackFBO, column, row); });
    }
}

int GameWindow::nextHolePart() const {
    if (holeTick == 1) {
        return 0; // the next frame begins an image
    }
    return holePart < HOLE_IMAGE_PARTS ? holePart : -1;
}

UpkeepTick GameWindow::keepWorldStreaming() {
    const UpkeepTick tick = advanceUpkeepTick(unloadTick, secTick);
    if (tick.upkeep) {
        const glm::vec3 seer = renderer.camera->Position;
        despawnFarCreatures(entities, seer);
        world->reupdateChunks(seer);
    }
    return tick;
}

void GameWindow::handOverChunks(const UpkeepTick& tick) {
    // A chunk the player has just entered asks for a band of new chunks; taken over before the
    // sky they would wait for the next frame, taken over here the worker has built most of them.
    const glm::vec3 seer = renderer.camera->Position;
    // Four chunks every fortieth frame bring about eight a second at 80 frames a second, and a
    // flight at full speed needs more: finished chunks are shown every frame, within a budget.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double, std::milli>(HANDOVER_BUDGET_MS);
    world->handOver(seer, scene, tick.upkeep ? world->chunksPerHandover : world->uploadsPerFrame(),
                    [deadline] { return std::chrono::steady_clock::now() < deadline; });
    if (tick.link) {
        world->connectChunks();
    }
}

void GameWindow::updateCharacters() {
    const int slices = motionSlices(deltaTime);
    const float slice = deltaTime / static_cast<float>(slices);
    for (int i = 0; i < slices; ++i) {
        for (Entity* creature : entities) {
            creature->update(slice, *world);
        }
        renderer.camera->update(slice, *world);
    }
}

void GameWindow::outlineAimedBlock() const {
    const auto* player = dynamic_cast<const Player*>(renderer.camera);
    if (outline == nullptr || player == nullptr) {
        return;
    }
    if (const std::optional<glm::ivec3> cell = player->aimedBlock(*world, Player::MAX_RANGE)) {
        outline->draw(*cell, player->cameraMatrix, player->Position, player->k);
    }
}

void GameWindow::paceFrame(int frameStart) const {
    const int sleepMs = pacingSleepMs(elapsedMs() - frameStart);
    if (sleepMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
}

void GameWindow::endLoading() {
    const glm::vec3 at = renderer.camera->Position;
    if (std::abs(at.x) < SPAWN_AREA && std::abs(at.z) < SPAWN_AREA) {
        for (int i = 0; i < CREATURE_COUNT; ++i) {
            Entity* creature =
                newCreature(WINDOW_WIDTH, WINDOW_HEIGHT, at + glm::vec3(0.0f, 1.0f, 0.0f));
            entities.push_back(creature);
            scene->addMesh(creature->selfMesh);
        }
    }
    if (auto* player = dynamic_cast<Player*>(renderer.camera)) {
        player->canFly = false;
    }
}
