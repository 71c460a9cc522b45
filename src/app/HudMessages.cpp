/*
 * Keeps a short queue of posted messages and one optional standing line, and hands out those to
 * show at a given time.
 */
#include "app/HudMessages.h"

void HudMessages::post(const std::string& text, const glm::vec4& color, double now) {
    posted.push_back(Posted{HudMessage{text, color}, now});
    if (posted.size() > MOST_SHOWN) {
        posted.pop_front();
    }
}

std::vector<HudMessage> HudMessages::visible(double now) const {
    std::vector<HudMessage> shown;
    for (const Posted& p : posted) {
        // Expired messages are skipped, not erased; post() drops the oldest when a fourth arrives.
        if (now - p.at < SHOWN_SECONDS) {
            shown.push_back(p.message);
        }
    }
    if (standing) {
        shown.push_back(*standing);
    }
    return shown;
}

void HudMessages::setStanding(const std::string& text, const glm::vec4& color) {
    standing = HudMessage{text, color};
}

void HudMessages::clearStanding() {
    standing.reset();
}
