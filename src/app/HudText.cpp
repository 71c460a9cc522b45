/*
 * Turns the game state gathered for a frame into the strings the display shows. hudLines() calls
 * the line builders below and leaves a string empty when its line is not wanted. The panel, book
 * page and assembled marks keep their defaults here.
 */
#include "app/HudText.h"

#include <cmath>
#include <cstdio>

namespace {

// Rounded to the tenth shown, so that -0.04 reads 0.0 and not -0.0.
float tenths(float v) {
    // For -0.04 the rounding gives -0.0; adding positive zero makes it 0.0.
    return std::round(v * 10.0f) / 10.0f + 0.0f;
}

} // namespace

std::string modeLine(bool creative, bool collide) {
    std::string line = creative ? "Creative" : "Survival";
    if (!collide) {
        line += " - collision off";
    }
    return line;
}

std::string heldLine(bool creative, const std::string& heldName) {
    if (creative) {
        return "Tool: " + (heldName.empty() ? std::string("break blocks") : heldName);
    }
    return "Hand: " + (heldName.empty() ? std::string("empty") : heldName);
}

std::string loadingLine(std::size_t chunks, std::size_t viewChunks) {
    if (viewChunks == 0) {
        return "Loading... " + std::to_string(chunks) + (chunks == 1 ? " chunk" : " chunks");
    }
    return "Loading... " + std::to_string(chunks) + " of " + std::to_string(viewChunks) + " chunks";
}

std::string statsLine(float fps, float frameMs, const glm::vec3& feet) {
    char line[128];
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  x %.1f  y %.1f  z %.1f", fps, frameMs,
                  tenths(feet.x), tenths(feet.y), tenths(feet.z));
    return line;
}

HudLines hudLines(const HudInputs& in) {
    HudLines lines;
    lines.mode = modeLine(in.creative, in.collide);
    lines.held = heldLine(in.creative, in.heldName);
    lines.showTile = !in.heldName.empty();
    // A cleared tile keeps a stale cell from making two otherwise equal sets of lines differ,
    // which would cause a repaint.
    lines.tile = lines.showTile ? in.heldTile : glm::vec2(0.0f);
    // With a known view the line goes once chunks reaches viewChunks, even if loading is still
    // set.
    if (in.loading && (in.viewChunks == 0 || in.chunks < in.viewChunks)) {
        lines.loading = loadingLine(in.chunks, in.viewChunks);
    }
    if (in.stats) {
        lines.stats = statsLine(in.fps, in.frameMs, in.feet);
    }
    lines.messages = in.messages;
    return lines;
}
