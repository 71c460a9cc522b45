#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "app/HudText.h"

// The last few console messages with the time they arrived; each stays on screen for a few
// seconds. Main thread only.
class HudMessages {
  public:
    static constexpr double SHOWN_SECONDS = 5.0;
    static constexpr std::size_t MOST_SHOWN = 3;

    void post(const std::string& text, const glm::vec4& color, double now);
    // The messages younger than SHOWN_SECONDS, oldest first, then the standing one.
    std::vector<HudMessage> visible(double now) const;
    // A line that stays until cleared, for a state that lasts (saves that fail).
    void setStanding(const std::string& text, const glm::vec4& color);
    void clearStanding();

  private:
    struct Posted {
        HudMessage message;
        double at;
    };
    std::deque<Posted> posted;
    std::optional<HudMessage> standing;
};
