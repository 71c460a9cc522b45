#include "app/ShutdownSignals.h"

#include <atomic>
#include <csignal>

#include <GL/freeglut.h>

#include "app/GameShutdown.h"

namespace {

// Often enough that a signal is answered at once, rarely enough to cost nothing.
constexpr unsigned WATCH_PERIOD_MS = 50;

std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onShutdownSignal(int sig) {
    if (requested.exchange(true)) {
        // The shutdown is already under way and the user insists.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
}

} // namespace

void installShutdownSignals() {
    struct sigaction action {};
    action.sa_handler = onShutdownSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(sig, &action, nullptr);
    }
}

bool shutdownRequested() {
    return requested.load();
}

void watchForShutdownSignal(int value) {
    if (shutdownRequested()) {
        endGame();
    }
    glutTimerFunc(WATCH_PERIOD_MS, watchForShutdownSignal, value);
}
