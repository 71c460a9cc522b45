#include "app/SavingAlert.h"

#include <glm/vec4.hpp>

#include "app/HudMessages.h"

namespace {

const glm::vec4 FAILING_RED(1.0f, 0.45f, 0.4f, 1.0f);
const glm::vec4 WORKING_GREEN(0.55f, 1.0f, 0.5f, 1.0f);

} // namespace

std::string SavingAlert::failingLine(const std::string& reason) {
    // The system's words only ("cannot create directory saves: Read-only file system" reads
    // "Read-only file system"), so the line fits the window; standard error has the whole.
    const std::size_t colon = reason.rfind(": ");
    const std::string cause = colon == std::string::npos ? reason : reason.substr(colon + 2);
    return "Saving fails: " + cause + "; your changes are kept in memory";
}

void SavingAlert::update(const std::string& reason, HudMessages& messages, double now) {
    if (reason == shown) {
        return;
    }
    if (!reason.empty()) {
        messages.setStanding(failingLine(reason), FAILING_RED);
    } else {
        messages.clearStanding();
        messages.post(WORKING_AGAIN, WORKING_GREEN, now);
    }
    shown = reason;
}
