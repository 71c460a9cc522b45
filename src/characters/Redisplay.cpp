/*
 * Keeps one redraw callback in a function-local static, built on first use; installing another
 * replaces it.
 */
#include "characters/Redisplay.h"

#include <utility>

namespace {

RedisplayHandler& redisplayHandler() {
    static RedisplayHandler handler;
    return handler;
}

} // namespace

void setRedisplayHandler(RedisplayHandler handler) {
    redisplayHandler() = std::move(handler);
}

void requestRedisplay() {
    if (redisplayHandler()) {
        redisplayHandler()();
    }
}
