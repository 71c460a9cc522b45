/*
 * Forwards a creature's three body operations to whichever callables were installed last. An
 * operation whose callable is empty does nothing.
 */
#include "characters/EntityBody.h"

#include <utility>

namespace {

struct BodyHandlers {
    EntityBodyMaker make;
    EntityBodyHandler move;
    EntityBodyHandler release;
};

// The function-local static is built on first use, so handlers can be installed even while other
// files' statics are still being initialised.
BodyHandlers& bodyHandlers() {
    static BodyHandlers handlers;
    return handlers;
}

} // namespace

void setEntityBodyHandlers(EntityBodyMaker make, EntityBodyHandler move,
                           EntityBodyHandler release) {
    bodyHandlers() = BodyHandlers{std::move(make), std::move(move), std::move(release)};
}

void makeEntityBody(Entity& entity, const std::string& texturePath) {
    if (bodyHandlers().make) {
        bodyHandlers().make(entity, texturePath);
    }
}

void moveEntityBody(Entity& entity) {
    if (bodyHandlers().move) {
        bodyHandlers().move(entity);
    }
}

void releaseEntityBody(Entity& entity) {
    if (bodyHandlers().release) {
        bodyHandlers().release(entity);
    }
}
