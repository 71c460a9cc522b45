#pragma once

#include <string>

class HudMessages;

// Tells the player on screen, not only on standard error, while saves fail, and once when they
// work again. Main thread only.
class SavingAlert {
  public:
    static constexpr const char* WORKING_AGAIN = "Saving works again";

    // "Saving fails: No space left on device; your changes are kept in memory"
    static std::string failingLine(const std::string& reason);

    // reason: the save writer's failure now (SaveWriter::failingReason), empty while saves work.
    void update(const std::string& reason, HudMessages& messages, double now);

  private:
    std::string shown; // the reason on screen
};
