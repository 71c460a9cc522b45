#include "app/HudLayout.h"

#include <algorithm>
#include <cmath>

#include "app/QuestBook.h"

namespace {

const glm::vec4 WHITE(1.0f);
// Opaque panels: text on them reads without a shadow, which would double the text's pixels.
const glm::vec4 PANEL(0.07f, 0.075f, 0.11f, 1.0f);
const glm::vec4 SLOT(0.02f, 0.02f, 0.035f, 1.0f);
const glm::vec4 OUTLINE(0.05f, 0.05f, 0.05f, 1.0f);
const glm::vec4 CREATIVE_GOLD(1.0f, 0.85f, 0.35f, 1.0f);
const glm::vec4 SURVIVAL_GREEN(0.65f, 1.0f, 0.55f, 1.0f);

constexpr float LINE_BOX = GLYPH_HEIGHT + 2 * HUD_PAD; // a one-line panel's height
constexpr float LINE_GAP = 4.0f;

// A panel with one line of text in it, its top left at (x, y).
void addLine(HudLayout& layout, float x, float y, const std::string& text, const glm::vec4& color) {
    layout.rects.push_back(HudRect{x, y, textWidth(text) + 2 * HUD_PAD, LINE_BOX, PANEL});
    layout.labels.push_back(HudLabel{x + HUD_PAD, y + HUD_PAD, text, color});
}

void addCrosshair(HudLayout& layout, int width, int height) {
    const float cx = static_cast<float>(width / 2);
    const float cy = static_cast<float>(height / 2);
    const float arm = CROSSHAIR_ARM;
    // A dark rim keeps the white cross visible against snow and sky alike.
    layout.rects.push_back(HudRect{cx - arm - 1, cy - 2, 2 * arm + 2, 4, OUTLINE});
    layout.rects.push_back(HudRect{cx - 2, cy - arm - 1, 4, 2 * arm + 2, OUTLINE});
    layout.rects.push_back(HudRect{cx - arm, cy - 1, 2 * arm, 2, WHITE});
    layout.rects.push_back(HudRect{cx - 1, cy - arm, 2, 2 * arm, WHITE});
}

// Bottom left: the held block's tile beside the mode and the held line.
void addHand(HudLayout& layout, const HudLines& lines, int height) {
    const float box = HUD_TILE_SIZE + 2 * HUD_PAD;
    const float left = HUD_MARGIN;
    const float top = static_cast<float>(height) - HUD_MARGIN - box;
    const float textX = left + box + HUD_PAD;
    const float textW = std::max(textWidth(lines.mode), textWidth(lines.held));
    layout.rects.push_back(HudRect{left, top, box + textW + 3 * HUD_PAD, box, PANEL});
    const HudRect slot{left + HUD_PAD, top + HUD_PAD, HUD_TILE_SIZE, HUD_TILE_SIZE, SLOT};
    layout.rects.push_back(slot);
    layout.showTile = lines.showTile;
    layout.tile = slot;
    layout.tileCell = lines.tile;
    const glm::vec4 modeColor = lines.mode.starts_with("Creative") ? CREATIVE_GOLD : SURVIVAL_GREEN;
    const float middle = top + box / 2;
    layout.labels.push_back(HudLabel{textX, middle - GLYPH_HEIGHT - 3, lines.mode, modeColor});
    layout.labels.push_back(HudLabel{textX, middle + 3, lines.held, WHITE});
}

// Above the hand panel, centred, the newest lowest.
void addMessages(HudLayout& layout, const std::vector<HudMessage>& messages, int width,
                 int height) {
    float y =
        static_cast<float>(height) - HUD_MARGIN - (HUD_TILE_SIZE + 2 * HUD_PAD) - 16 - LINE_BOX;
    for (auto m = messages.rbegin(); m != messages.rend(); ++m) {
        const float w = textWidth(m->text) + 2 * HUD_PAD;
        addLine(layout, std::max(0.0f, std::floor((static_cast<float>(width) - w) / 2)), y, m->text,
                m->color);
        y -= LINE_BOX + LINE_GAP;
    }
}

} // namespace

float textWidth(const std::string& text) {
    return static_cast<float>(decodeUtf8(text).size() * GLYPH_WIDTH);
}

HudLayout layoutHud(const HudLines& lines, int width, int height, const QuestBook* book) {
    HudLayout layout;
    // An open panel is all that shows: the canvas writes every label over every panel, so a
    // line under it would show through.
    if (lines.panel == HudPanel::QuestBook && book != nullptr) {
        addQuestBook(layout, *book, lines.bookPage, lines.assembled, width, height);
        return layout;
    }
    if (lines.panel == HudPanel::Controls) {
        addControls(layout, width, height);
        return layout;
    }
    addCrosshair(layout, width, height);
    float y = HUD_MARGIN;
    for (const std::string* line : {&lines.loading, &lines.stats}) {
        if (!line->empty()) {
            addLine(layout, HUD_MARGIN, y, *line, WHITE);
            y += LINE_BOX + LINE_GAP;
        }
    }
    addHand(layout, lines, height);
    addMessages(layout, lines.messages, width, height);
    return layout;
}

void addHudQuad(std::vector<float>& out, const HudRect& r, float u0, float v0, float u1, float v1) {
    const float corners[6][4] = {
        {r.x, r.y, u0, v0},
        {r.x, r.y + r.h, u0, v1},
        {r.x + r.w, r.y + r.h, u1, v1},
        {r.x + r.w, r.y + r.h, u1, v1},
        {r.x + r.w, r.y, u1, v0},
        {r.x, r.y, u0, v0},
    };
    for (const auto& p : corners) {
        out.insert(out.end(), std::begin(p), std::end(p));
    }
}
