#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// What the heads-up display says, as plain text, so tests read it without GL. Main thread only.

struct HudMessage {
    std::string text;
    glm::vec4 color;
    bool operator==(const HudMessage&) const = default;
};

// The game's state the display reports, gathered once per frame.
struct HudInputs {
    bool creative = true;
    bool collide = true;
    // The creative tool in creative mode, the survival hand otherwise: its registry name and
    // atlas cell; an empty name for air (breaking, or an empty hand) or an unknown block.
    std::string heldName;
    glm::vec2 heldTile{0.0f};
    bool loading = false;
    std::size_t chunks = 0;     // of the view around the player, shown so far
    std::size_t viewChunks = 0; // the view's chunks; 0: not known
    bool stats = false;         // the F3 line
    float fps = 0.0f;
    float frameMs = 0.0f;
    glm::vec3 feet{0.0f};
    std::vector<HudMessage> messages; // oldest first
};

// The panel open over the world, if any: F1's controls or the quest book.
enum class HudPanel { None, Controls, QuestBook };

// Every line the display shows; the display is rebuilt only when these change.
struct HudLines {
    std::string mode;
    std::string held;
    bool showTile = false;
    glm::vec2 tile{0.0f};
    std::string loading; // empty once loading is over or the view is filled
    std::string stats;   // empty while F3 is off
    std::vector<HudMessage> messages;
    HudPanel panel = HudPanel::None;
    int bookPage = 0;            // the machine shown, in the book's order
    std::vector<bool> assembled; // per machine in the book's order: assembled in this world
    bool operator==(const HudLines&) const = default;
};

HudLines hudLines(const HudInputs& in);

std::string modeLine(bool creative, bool collide);
std::string heldLine(bool creative, const std::string& heldName);
std::string loadingLine(std::size_t chunks, std::size_t viewChunks);
std::string statsLine(float fps, float frameMs, const glm::vec3& feet);
