/*
 * Sums frames until their time reaches the window, then publishes both averages, which read zero
 * until the first window closes.
 */
#include "app/FrameRate.h"

void FrameRate::add(float frameSeconds, float frameWorkMs) {
    seconds += frameSeconds;
    workMs += frameWorkMs;
    ++frames;
    if (seconds < WINDOW_SECONDS) {
        return;
    }
    shownFps = static_cast<float>(frames) / seconds;
    shownMs = workMs / static_cast<float>(frames);
    seconds = 0.0f;
    workMs = 0.0f;
    frames = 0;
}
