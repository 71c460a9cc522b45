/*
 * The countdowns live in the caller's variables, so each advance function must run once per frame;
 * the last two functions depend on their argument alone.
 */
#include "app/FrameTicks.h"

#include <algorithm>
#include <cmath>

UpkeepTick advanceUpkeepTick(int& unloadTick, int& secTick) {
    UpkeepTick tick;
    if (--unloadTick == 0) {
        ++secTick;
        unloadTick = UPKEEP_PERIOD_FRAMES;
        tick.upkeep = true;
        tick.link = secTick % LINK_EVERY_UPKEEPS == 0;
    }
    return tick;
}

bool advanceHoleTick(int& holeTick) {
    if (--holeTick == 0) {
        holeTick = HOLE_PERIOD_FRAMES;
        return true;
    }
    return false;
}

bool advanceLoading(bool& loaded, float& loadingRemaining, float deltaTime) {
    if (loaded) {
        return false;
    }
    loadingRemaining -= deltaTime;
    if (loadingRemaining <= 0.0f) {
        loaded = true;
        return true;
    }
    return false;
}

int pacingSleepMs(int frameTimeMs) {
    return frameTimeMs < TARGET_FRAME_MS ? TARGET_FRAME_MS - frameTimeMs : 0;
}

int motionSlices(float deltaTime) {
    // Negated so that a NaN also gives one slice.
    if (!(deltaTime > MAX_MOTION_SLICE)) {
        return 1;
    }
    // A 0.04 s frame gives 2.4, hence 3 slices; capping before the cast keeps a huge quotient from
    // overflowing int.
    const float slices = std::ceil(deltaTime / MAX_MOTION_SLICE);
    return static_cast<int>(std::min(slices, static_cast<float>(MAX_MOTION_SLICES)));
}
