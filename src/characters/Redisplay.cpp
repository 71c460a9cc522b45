#include "characters/Redisplay.h"

namespace {
RedisplayHandler currentHandler = nullptr;
}

void setRedisplayHandler(RedisplayHandler handler) {
    currentHandler = handler;
}

void requestRedisplay() {
    if (currentHandler != nullptr) {
        currentHandler();
    }
}
