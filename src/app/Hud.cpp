/*
 * Feeds the heads-up display each frame and handles its keys and messages. A draw runs gather,
 * linesFor and the renderer in turn: game state becomes plain inputs, then lines, then pixels.
 * drawBeforeWorld is meant to run before the world is drawn and drawFrame after it; they share
 * drawnBeforeWorld so that the display is drawn once. Keys only change state that the next draw
 * picks up, and notices arrive through handlers that look up mainWindow when called.
 */
#include "app/Hud.h"

#include <iostream>

#include <filesystem>

#include "app/GameWindow.h"
#include "app/Screenshot.h"
#include "characters/Player.h"
#include "characters/PlayerDataFile.h"
#include "machines/MachineCatalogue.h"
#include "meshing/ChunkMaterial.h"
#include "render/Scene.h"
#include "world/Notices.h"
#include "world/World.h"

namespace {

const glm::vec4 BLOCK_RED(1.0f, 0.62f, 0.55f, 1.0f); // the terminal prints these white on red
const glm::vec4 MACHINE_GREEN(0.55f, 1.0f, 0.5f, 1.0f);
const glm::vec4 NOTE_BLUE(0.7f, 0.85f, 1.0f, 1.0f);

// A notice that comes while there is no window or display is dropped. Every kind but Machine is
// shown in red.
void showNotice(NoticeKind kind, const std::string& text) {
    if (mainWindow != nullptr && mainWindow->hud != nullptr) {
        const double now = static_cast<double>(mainWindow->elapsedMs()) / 1000.0;
        mainWindow->hud->messages.post(
            text, kind == NoticeKind::Machine ? MACHINE_GREEN : BLOCK_RED, now);
    }
}

std::vector<std::string> machineNames() {
    std::vector<std::string> names;
    for (const MachineDefinition& machine : machineCatalogue()) {
        names.push_back(machine.name);
    }
    return names;
}

double secondsNow() {
    return mainWindow != nullptr ? static_cast<double>(mainWindow->elapsedMs()) / 1000.0 : 0.0;
}

} // namespace

std::string assembledFilePath() {
    const std::filesystem::path beside = std::filesystem::path(PLAYER_FILE).parent_path();
    // A bare file name has an empty parent, and one written with ./ has the parent "."; both give
    // the plain name, so messages show no leading ./ either.
    if (beside.empty() || beside == ".") {
        return ASSEMBLED_FILE_NAME;
    }
    return (beside / ASSEMBLED_FILE_NAME).string();
}

Hud::Hud(const BlockDataRegistry& names, const std::string& assembledPath)
    : book(QuestBook::fromCatalogue(names)), assembled(assembledPath, machineNames()) {
    if (const std::string note = assembled.load(); !note.empty()) {
        std::cerr << note << std::endl;
        messages.post(note, BLOCK_RED, 0.0);
    }
}

void Hud::listenForNotices() {
    setNoticeHandler(showNotice);
    setAssemblyHandler([](const std::string& name) {
        if (mainWindow != nullptr && mainWindow->hud != nullptr) {
            mainWindow->hud->machineAssembled(name, secondsNow());
        }
    });
}

bool Hud::act(WindowAction action) {
    // The open panel's own key closes it; another panel's key switches straight over, so two are
    // never open together.
    const auto toggle = [this](HudPanel which) { panel = panel == which ? HudPanel::None : which; };
    switch (action) {
    case WindowAction::QuestBook:
        toggle(HudPanel::QuestBook);
        return true;
    case WindowAction::Controls:
        toggle(HudPanel::Controls);
        return true;
    case WindowAction::Screenshot:
        screenshotWanted = true;
        return true;
    case WindowAction::Stats:
        showStats = !showStats;
        return true;
    case WindowAction::PageBack:
    case WindowAction::PageOn:
        // Page keys count only while the book is open. The page count test also keeps the modulo
        // below from dividing by zero.
        if (panel != HudPanel::QuestBook || book.pages() == 0) {
            return false;
        }
        // Going back adds pages - 1 instead of subtracting 1, which would leave a negative
        // remainder at page 0: with 5 pages, (0 + 4) % 5 is 4, the last page, and (4 + 1) % 5 is
        // 0.
        bookPage =
            (bookPage + (action == WindowAction::PageOn ? 1 : book.pages() - 1)) % book.pages();
        return true;
    case WindowAction::FullScreen:
        return false; // the window's own
    }
    return false;
}

void Hud::machineAssembled(const std::string& name, double now) {
    std::string reason;
    if (!assembled.record(name, reason)) {
        const std::string text = "Could not write " + assembledFilePath() + ": " + reason;
        std::cerr << text << std::endl;
        messages.post(text, BLOCK_RED, now);
    }
}

HudInputs Hud::gather(const GameWindow& window, double now) const {
    HudInputs in;
    if (const auto* player = dynamic_cast<const Player*>(window.getCam())) {
        in.creative = player->canFly;
        in.collide = player->canCollide;
        in.feet = player->position;
        const BlockID held = player->canFly ? player->selectedCBlock : player->selectedBlock;
        // get is reached only for a registered block; with air or an unknown id the name and tile
        // keep their defaults.
        if (held != BLOCK_AIR && window.scene != nullptr && window.scene->registry.exists(held)) {
            const BlockData& data = window.scene->registry.get(held);
            in.heldName = data.name;
            in.heldTile = data.atlasOffset;
        }
    }
    in.loading = !window.loaded && !viewFilled;
    // Chunks are counted only while the view is loading; afterwards both counts keep their
    // defaults and draw leaves viewFilled alone.
    if (window.world != nullptr && window.getCam() != nullptr && in.loading) {
        const World::ViewFill fill = window.world->viewFill(window.getCam()->Position);
        in.chunks = static_cast<std::size_t>(fill.shown);
        in.viewChunks = static_cast<std::size_t>(fill.wanted);
    }
    in.stats = showStats;
    in.fps = frameRate.fps();
    in.frameMs = frameRate.frameMs();
    in.messages = messages.visible(now);
    return in;
}

HudLines Hud::linesFor(const HudInputs& in) const {
    // An open panel hides the other lines, so their changes (F3's every frame) must not
    // repaint it.
    HudLines lines = panel == HudPanel::None ? hudLines(in) : HudLines{};
    lines.panel = panel;
    if (panel == HudPanel::QuestBook) {
        lines.bookPage = bookPage;
        // One flag per guide entry, in the guide's order, so an index means the same machine in
        // both lists.
        for (const MachineGuideEntry& machine : book.guide) {
            lines.assembled.push_back(assembled.contains(machine.name));
        }
    }
    return lines;
}

void Hud::draw(const GameWindow& window, bool beforeWorld) {
    const double seconds = static_cast<double>(window.elapsedMs()) / 1000.0;
    // Comes before gather, since the alert is handed messages and gather reads the visible ones: a
    // warning posted now can show in this frame.
    savingAlert.update(window.world != nullptr ? window.world->writer.failingReason() : "",
                       messages, seconds);
    HudInputs in = gather(window, seconds);
    // Once filled the line is gone for good, though the player may fly on into unloaded land.
    viewFilled = viewFilled || (in.viewChunks > 0 && in.chunks >= in.viewChunks);
    const GLuint atlas = chunkMaterial().texture != nullptr ? chunkMaterial().texture->ID : 0;
    renderer.draw(linesFor(in), window.WINDOW_WIDTH, window.WINDOW_HEIGHT, atlas, &book,
                  beforeWorld);
}

void Hud::drawBeforeWorld(const GameWindow& window) {
    drawnBeforeWorld = panel != HudPanel::None;
    if (drawnBeforeWorld) {
        draw(window, true);
    }
}

void Hud::drawFrame(const GameWindow& window, int frameStart) {
    // Read before the display draws, so the time passed to frameRate leaves out drawFrame's own
    // drawing and any screenshot.
    const int now = window.elapsedMs();
    frameRate.add(window.deltaTime, static_cast<float>(now - frameStart));
    if (!drawnBeforeWorld) {
        draw(window, false);
    }
    drawnBeforeWorld = false;
    // Taken after the display is drawn, so the picture includes it. The message about the result
    // is posted later still and is not in the picture.
    if (screenshotWanted) {
        screenshotWanted = false;
        takeScreenshot(window.WINDOW_WIDTH, window.WINDOW_HEIGHT,
                       static_cast<double>(now) / 1000.0);
    }
}

void Hud::takeScreenshot(int width, int height, double now) {
    const std::filesystem::path path = screenshotPath(std::time(nullptr));
    std::string error;
    if (saveScreenshot(path, width, height, error)) {
        std::cout << "Screenshot saved: " << path.string() << std::endl;
        messages.post("Screenshot saved: " + path.string(), NOTE_BLUE, now);
    } else {
        std::cerr << "Screenshot failed: " << path.string() << ": " << error << std::endl;
        messages.post("Screenshot failed: " + error, BLOCK_RED, now);
    }
}
