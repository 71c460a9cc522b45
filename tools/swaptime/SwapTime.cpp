// A preload library that times a GL program's frames from buffer swap to buffer swap, as the
// player sees them, with no change to the program (README.md).
#include <GL/glx.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using SwapFunction = void (*)(Display*, GLXDrawable);

// Text that does not start with a number reads as 0, not as the fallback, because atof reports no
// error.
double settingOr(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atof(text) : fallback;
}

// Gathers the gaps between swaps into a window, reports it when full, then starts an empty one;
// windows never overlap.
class SwapTimes {
  public:
    SwapTimes()
        : skipSeconds(settingOr("SWAPTIME_SKIP", 0.0)),
          windowSeconds(settingOr("SWAPTIME_SECONDS", 0.0)),
          windowFrames(
              static_cast<std::size_t>(std::max(10.0, settingOr("SWAPTIME_FRAMES", 600.0)))) {
        // Append mode keeps the lines of earlier runs. If the file cannot be opened, the reports
        // go to stderr, as they do when no path is set.
        const char* path = std::getenv("SWAPTIME_FILE");
        out = path != nullptr ? std::fopen(path, "a") : nullptr;
        if (out == nullptr) {
            out = stderr;
        }
        // clear() keeps this capacity, so windows closed by frame count never allocate while
        // frames are being timed.
        intervals.reserve(windowFrames);
    }

    void swapped() {
        const Clock::time_point now = Clock::now();
        // The first swap has no predecessor, so it only sets the origin for the skip time and the
        // report's clock.
        if (!started) {
            started = true;
            first = now;
        } else if (std::chrono::duration<double>(now - first).count() >= skipSeconds) {
            const double ms = std::chrono::duration<double, std::milli>(now - last).count();
            intervals.push_back(ms);
            windowMs += ms;
            const bool full = windowSeconds > 0.0 ? windowMs >= 1000.0 * windowSeconds
                                                  : intervals.size() == windowFrames;
            if (full) {
                report(now);
                intervals.clear();
                windowMs = 0.0;
            }
        }
        // Updated during the skip as well, so the first interval kept is one frame long and not
        // the whole skipped stretch.
        last = now;
    }

  private:
    void report(Clock::time_point now) {
        double total = 0.0;
        std::size_t slow = 0;
        for (const double ms : intervals) {
            total += ms;
            slow += ms > 33.0 ? 1 : 0;
        }
        std::vector<double> sorted = intervals;
        std::sort(sorted.begin(), sorted.end());
        // Picks the nearest rank: for 600 frames, 0.99 * 599 + 0.5 = 593.51 gives index 593. It
        // needs at least one interval, which swapped() has just pushed.
        const auto at = [&](double p) {
            return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) +
                                                   0.5)];
        };
        std::fprintf(out,
                     "swaptime at %.1f s: frames %zu fps %.1f median_ms %.2f p99_ms %.2f "
                     "max_ms %.2f over33_pct %.2f\n",
                     std::chrono::duration<double>(now - first).count(), sorted.size(),
                     1000.0 * static_cast<double>(sorted.size()) / total, at(0.5), at(0.99),
                     sorted.back(),
                     100.0 * static_cast<double>(slow) / static_cast<double>(sorted.size()));
        // Flushed per report, so finished windows survive a program that is killed.
        std::fflush(out);
    }

    double skipSeconds;
    double windowSeconds; // when set, a report closes after this much time instead
    std::size_t windowFrames;
    double windowMs = 0.0;
    std::FILE* out = nullptr;
    bool started = false;
    Clock::time_point first;
    Clock::time_point last;
    std::vector<double> intervals;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void glXSwapBuffers(Display* display,
                                                                      GLXDrawable drawable) {
    // RTLD_NEXT finds the next definition after this library; a plain lookup by name could return
    // this very function and recurse.
    static const auto real = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static SwapTimes times;
    // The clock is read after the real swap returns, so time spent blocked in it, as with vertical
    // sync, counts towards the frame.
    real(display, drawable);
    times.swapped();
}
