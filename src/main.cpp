#include <cstdlib>
#include <exception>
#include <iostream>

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "app/AssetCheck.h"
#include "app/Banner.h"
#include "app/CommandLine.h"
#include "app/GameFiles.h"
#include "app/GameWindow.h"
#include "app/KeyBindings.h"
#include "app/Settings.h"
#include "app/ShutdownSignals.h"
#include "app/Version.h"
#include "render/AssetPath.h"
#include "world/WorldLock.h"

namespace {

// A failure nothing caught (a file gone since start-up, a broken registry lookup) ends the game
// with its message on one line and status 1, not with an abort.
[[noreturn]] void endOnUncaughtException() {
    std::string what = "an unknown error";
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
    }
    std::cout.flush();
    std::cerr << what << std::endl;
    std::_Exit(1);
}

// The status command-line programs end with when they are called wrongly.
constexpr int USAGE_ERROR = 2;

Settings readSettings(const CommandLine& line) {
    SettingsReader reader(std::cerr);
    if (line.config) {
        // A file named on the command line is read, never created: a typing error must not
        // leave a stray file behind.
        if (std::filesystem::exists(*line.config)) {
            reader.readFile(*line.config);
        } else {
            std::cerr << *line.config << ": no such settings file; the defaults are used"
                      << std::endl;
        }
    } else {
        reader.readFile(defaultSettingsPath());
    }
    for (const std::string& set : line.sets) {
        reader.applyOverride(set);
    }
    return reader.finish();
}

} // namespace

int main(int argc, char** argv) {
    const std::string program =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "orvalune";
    const CommandLine line = parseCommandLine(argc, argv);
    if (!line.error.empty()) {
        std::cerr << program << ": " << line.error << "\n\n" << usageText(program);
        return USAGE_ERROR;
    }
    if (line.help) {
        std::cout << usageText(program);
        return 0;
    }
    if (line.version) {
        std::cout << "Orvalune " << ORVALUNE_VERSION << " (commit " << ORVALUNE_COMMIT << ")"
                  << std::endl;
        return 0;
    }

    // Before anything is loaded: a signal from here on ends the game with everything saved.
    installShutdownSignals();
    // The assets and a settings file named on the command line are found from where the game
    // was started, before it moves into its world.
    useFirstAssetDir(
        assetDirCandidates(runningProgram(), ORVALUNE_SOURCE_TREE, ORVALUNE_BUILD_TREE));
    CommandLine started = line;
    if (started.config) {
        started.config = std::filesystem::absolute(*started.config).string();
    }
    if (line.world || line.userWorld) {
        anchorAssetDir();
        if (!enterWorldDir(line.world ? std::filesystem::path(*line.world) : userWorldPath(),
                           std::cerr)) {
            return 1;
        }
    }
    // Before anything of the world is read or written, and before the banner, so that a second
    // game on the same world says only why it stops. Held until the process ends.
    const WorldLock lock(".");
    if (lock.state() == WorldLock::State::Busy) {
        std::cerr << lock.busyMessage() << std::endl;
        return 1;
    }
    printBanner(std::cout);
    const Settings settings = readSettings(started);
    activeKeyBindings() = settings.keys;
    if (const std::string missing = checkAssets(requiredAssets()); !missing.empty()) {
        std::cerr << missing << std::endl;
        return 1;
    }
    std::set_terminate(endOnUncaughtException);
    // GLUT sees no options of its own: the command line is the game's.
    static char glutName[] = "orvalune";
    int glutArgc = 1;
    char* glutArgv[] = {glutName, nullptr};
    GameWindow* window =
        new GameWindow(settings.windowWidth, settings.windowHeight, glutArgc, glutArgv);
    mainWindow = window;
    if (!window->healthy) {
        return 1; // the message is out; there is no GL to draw with
    }
    window->settings = settings;
    window->init();
    watchForShutdownSignal(0);
    glutMainLoop();
    return 0;
}
