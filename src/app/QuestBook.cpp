/*
 * Lays out the quest book and the controls panel as rectangles, labels and tiles appended to a
 * HudLayout; nothing is drawn here. Both panels start with addPage(), which returns the page's
 * rectangle, and then work down it with a running y that the text helpers hand back. The book has
 * a build-order column on the left and the chosen machine on the right. Key texts come from the
 * active bindings, so they follow the player's settings. wrapText() breaks the running text into
 * lines by character count.
 */
#include "app/QuestBook.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/KeyBindings.h"
#include "app/WindowKeys.h"
#include "blocks/BlockDataRegistry.h"

namespace {

const glm::vec4 FRAME(0.62f, 0.5f, 0.24f, 1.0f);
const glm::vec4 PAGE(0.08f, 0.075f, 0.1f, 1.0f);
const glm::vec4 RULE(0.3f, 0.27f, 0.2f, 1.0f);
const glm::vec4 CURRENT(0.17f, 0.16f, 0.2f, 1.0f);
const glm::vec4 SLOT(0.02f, 0.02f, 0.035f, 1.0f);
const glm::vec4 GOLD(1.0f, 0.85f, 0.35f, 1.0f);
const glm::vec4 WHITE(1.0f);
const glm::vec4 GREY(0.68f, 0.68f, 0.74f, 1.0f);
const glm::vec4 GREEN(0.55f, 1.0f, 0.5f, 1.0f);
const glm::vec4 OPEN_MARK(0.45f, 0.45f, 0.5f, 1.0f);

constexpr float INSET = 14; // the text's distance from the page's edge
constexpr float LINE = GLYPH_HEIGHT + 3;
constexpr float CONTENTS_WIDTH = 276; // the build order's column
constexpr float CELL = 28;            // an arrangement's cell: a tile in a 2-pixel slot
constexpr float LEGEND_TILE = 20;
constexpr float MARK = 11;

void label(HudLayout& layout, float x, float y, const std::string& text, const glm::vec4& color) {
    layout.labels.push_back(HudLabel{x, y, text, color});
}

// The order of calls matters: the code here adds backgrounds first and counts on later rectangles
// covering earlier ones.
void rect(HudLayout& layout, float x, float y, float w, float h, const glm::vec4& color) {
    layout.rects.push_back(HudRect{x, y, w, h, color});
}

// Lines of text wrapped into width pixels from (x, y); returns the y below them.
float paragraph(HudLayout& layout, float x, float y, float width, const std::string& text,
                const glm::vec4& color) {
    // The width is turned into whole glyphs. Empty text adds no label and returns y unchanged.
    for (const std::string& line : wrapText(text, static_cast<int>(width / GLYPH_WIDTH))) {
        label(layout, x, y, line, color);
        y += LINE;
    }
    return y;
}

// The frame, the page and the title row with its hint on the right; returns the page.
HudRect addPage(HudLayout& layout, int width, int height, const std::string& title,
                const std::string& hint) {
    const HudRect page = panelFrame(width, height);
    // The page covers all but the outer 2 pixels of this rectangle, and what remains is the
    // border.
    rect(layout, page.x - 2, page.y - 2, page.w + 4, page.h + 4, FRAME);
    rect(layout, page.x, page.y, page.w, page.h, PAGE);
    label(layout, page.x + INSET, page.y + 10, title, GOLD);
    // Aligned to the right by taking off the hint's own width, so a longer key name moves its
    // start to the left.
    label(layout, page.x + page.w - INSET - textWidth(hint), page.y + 10, hint, GREY);
    rect(layout, page.x + INSET, page.y + 32, page.w - 2 * INSET, 1, RULE);
    return page;
}

std::string heightName(int dy) {
    // to_string() writes the minus sign itself but no plus: 2 gives "Height +2", 0 gives "Height
    // 0" and -1 gives "Height -1".
    return "Height " + std::string(dy > 0 ? "+" : "") + std::to_string(dy);
}

// The layers side by side, top first, wrapping to a new row when the width runs out; returns
// the y below them.
float addLayers(HudLayout& layout, const QuestBook& book, const MachineGuideEntry& machine, float x,
                float y, float width) {
    float left = x;
    float rowBottom = y;
    for (std::size_t i = 0; i < machine.layers.size(); ++i) {
        const GuideLayer& layer = machine.layers[i];
        const std::string name = heightName(layer.dy);
        // The first row stands for the width of the whole layer; a layer without rows counts as 0
        // wide, and its missing first row is not read.
        const float columns = layer.rows.empty() ? 0 : static_cast<float>(layer.rows[0].size());
        const float w = std::max(columns * CELL, textWidth(name));
        // The first layer of a row is placed even if it is too wide, so no row stays empty. With a
        // width of 400 and layers 5 cells (140 pixels) wide whose names are narrower, they start
        // at 0 and 158; a third at 316 would end at 456, so it wraps.
        if (left > x && left + w > x + width) {
            left = x;
            y = rowBottom + 8;
        }
        label(layout, left, y, name, GREY);
        const float top = y + LINE + 2;
        for (std::size_t r = 0; r < layer.rows.size(); ++r) {
            for (std::size_t c = 0; c < layer.rows[r].size(); ++c) {
                const float cx = left + static_cast<float>(c) * CELL;
                const float cy = top + static_cast<float>(r) * CELL;
                // The trigger is found by its position in the arrangement, not by its block, so
                // another block of the same kind is not marked.
                const bool trigger = static_cast<int>(i) == machine.triggerLayer &&
                                     static_cast<int>(r) == machine.triggerRow &&
                                     static_cast<int>(c) == machine.triggerColumn;
                // Leaving off one pixel separates neighbouring cells. The ground is 27 wide and
                // the tile 21, set in by 3, so the gold or dark ground shows 3 pixels on each
                // side.
                rect(layout, cx, cy, CELL - 1, CELL - 1, trigger ? GOLD : SLOT);
                const BlockID id = layer.rows[r][c];
                // Air and blocks without a known tile show the bare ground; the test also guards
                // the at() below.
                if (id != BLOCK_AIR && book.tiles.contains(id)) {
                    layout.tiles.push_back(HudTile{
                        HudRect{cx + 3, cy + 3, CELL - 7, CELL - 7, WHITE}, book.tiles.at(id)});
                }
            }
        }
        // The tallest layer so far decides where the next row, or the text after the layers,
        // begins.
        rowBottom = std::max(rowBottom, top + static_cast<float>(layer.rows.size()) * CELL);
        left += w + 18;
    }
    return rowBottom;
}

void addContents(HudLayout& layout, const QuestBook& book, int page,
                 const std::vector<bool>& assembled, const HudRect& frame) {
    const float x = frame.x + INSET;
    float y = frame.y + 44;
    label(layout, x, y, "Build order", GREY);
    y += LINE + 6;
    for (int i = 0; i < book.pages(); ++i) {
        // The list may be shorter than the guide; machines past its end count as not assembled,
        // and nothing is read beyond it.
        const bool done = i < static_cast<int>(assembled.size()) && assembled[i];
        if (i == page) {
            // Added before the mark and the name so that it lies under them.
            rect(layout, x - 4, y - 3, CONTENTS_WIDTH - INSET, LINE + 4, CURRENT);
        }
        // A filled mark for an assembled machine, a hollow one for the others.
        rect(layout, x, y + 2, MARK, MARK, done ? GREEN : OPEN_MARK);
        if (!done) {
            // The hollow look comes from a 7-pixel square in the background's colour inside the
            // 11-pixel mark. On the current row that background is the highlight, so the colour
            // has to follow it.
            rect(layout, x + 2, y + 4, MARK - 4, MARK - 4, i == page ? CURRENT : PAGE);
        }
        label(layout, x + MARK + 7, y,
              std::to_string(i + 1) + ". " + book.guide[static_cast<std::size_t>(i)].name,
              done ? GREEN : WHITE);
        y += LINE + 4;
    }
    y += 10;
    y = paragraph(layout, x, y, CONTENTS_WIDTH - INSET - 6,
                  "Build each machine around its trigger, then place the trigger last.", GREY);
    y += 4;
    paragraph(layout, x, y, CONTENTS_WIDTH - INSET - 6,
              "A filled mark: assembled in this world. Blocks are carried one at a time.", GREY);
}

void addMachine(HudLayout& layout, const QuestBook& book, const MachineGuideEntry& machine,
                bool done, const HudRect& frame) {
    const float x = frame.x + CONTENTS_WIDTH + 10;
    // What is left between the contents column and the inset at the page's right edge. It may be
    // small in a narrow window, where wrapText() still puts at least one character on a line.
    const float width = frame.x + frame.w - INSET - x;
    float y = frame.y + 44;
    label(layout, x, y, machine.name, GOLD);
    if (done) {
        label(layout, x + textWidth(machine.name + "  "), y, "assembled", GREEN);
    }
    y += LINE + 6;
    label(layout, x, y, "Makes:", GREY);
    float textX = x + textWidth("Makes: ");
    // A machine marked as victory shows no product tile. Without a tile textX stays put, and the
    // text starts where the tile would have been.
    if (!machine.victory && book.tiles.contains(machine.product)) {
        layout.tiles.push_back(HudTile{HudRect{textX, y - 2, LEGEND_TILE, LEGEND_TILE, WHITE},
                                       book.tiles.at(machine.product)});
        textX += LEGEND_TILE + 6;
    }
    // The text gets only the width remaining to the right of the tile, and its further lines are
    // indented to the same textX.
    y = paragraph(layout, textX, y, x + width - textX, machine.makes, WHITE) + 6;
    y = paragraph(layout, x, y, width, "Seen from above: x grows to the right, z downwards.",
                  GREY) +
        4;
    y = addLayers(layout, book, machine, x, y, width) + 12;
    label(layout, x, y, "Blocks:", GREY);
    y += LINE + 4;
    const float indent = LEGEND_TILE + 6;
    for (std::size_t i = 0; i < machine.blocks.size(); ++i) {
        const GuideBlock& block = machine.blocks[i];
        if (book.tiles.contains(block.id)) {
            layout.tiles.push_back(HudTile{HudRect{x, y - 2, LEGEND_TILE, LEGEND_TILE, WHITE},
                                           book.tiles.at(block.id)});
        }
        const std::string line = block.name + " x " + std::to_string(block.count);
        label(layout, x + indent, y, line, WHITE);
        if (block.id == machine.trigger) {
            const std::string note = "trigger (gold), placed last";
            float noteX = x + indent + textWidth(line + "  ");
            // If the note would pass the right edge, it moves to a line of its own under the
            // block's name.
            if (noteX + textWidth(note) > x + width) {
                y += LINE;
                noteX = x + indent;
            }
            label(layout, noteX, y, note, GOLD);
        }
        y += LINE + 2;
        // Blocks found in the same place in a row share one line saying where (the nano cubes).
        const bool sameNext = i + 1 < machine.blocks.size() && block.madeBy.empty() &&
                              machine.blocks[i + 1].foundIn == block.foundIn;
        if (sameNext) {
            continue;
        }
        if (!block.foundIn.empty()) {
            y = paragraph(layout, x + indent, y, width - indent, "Found: " + block.foundIn, GREY);
        }
        if (!block.madeBy.empty()) {
            y = paragraph(layout, x + indent, y, width - indent, "Made by: " + block.madeBy, GREY);
        }
        y += 4;
    }
}

// The player's keys, as the banner and the README list them; the window's own follow from its
// table.
struct Control {
    const char* keys;                  // as shown while every key is its default
    // Empty for the mouse, which has no setting; boundKeys() then returns the usual text.
    std::vector<const char*> settings; // the keys' settings, in the order shown
    const char* action;
};
// The setting names must match those in the key action table; boundKeys() silently passes over one
// it cannot find.
const Control PLAYER_CONTROLS[] = {
    {"W, A, S, D", {"key_forward", "key_left", "key_back", "key_right"}, "walk"},
    {"Space", {"key_jump"}, "jump (survival) or rise (creative)"},
    {"X", {"key_fly_down"}, "sink (creative)"},
    {"H", {"key_act"}, "break the block you look at, or place the held block in front of it"},
    {"1 ... 7",
     {"key_tool_1", "key_tool_2", "key_tool_3", "key_tool_4", "key_tool_5", "key_tool_6",
      "key_tool_7"},
     "creative tool: 1 breaks, 2 ... 7 place a block"},
    {"C", {"key_creative"}, "creative mode on/off"},
    {"O", {"key_clipping"}, "collision on/off"},
    {"Q", {"key_wireframe"}, "wireframe on/off"},
    {"Z", {"key_position"}, "print your position in the terminal"},
    {"Up / Down", {"key_curvature_up", "key_curvature_down"}, "bend the world (curvature)"},
    {"Mouse wheel", {}, "walking speed"},
    {"Drag", {}, "look around: hold a button and move the pointer"},
};

// The keys as the player's settings have them; the usual text while they are the defaults.
std::string boundKeys(const char* usual, const std::vector<const char*>& settings) {
    const KeyBindings& bound = activeKeyBindings();
    std::string keys;
    bool moved = false;
    for (const char* setting : settings) {
        const std::optional<std::size_t> action = keyActionNamed(setting);
        // A name that is no key action cannot have been moved, so the usual text stands for it.
        if (!action) {
            continue;
        }
        const KeyCode key = bound.key(*action);
        moved = moved || key != keyActions()[*action].defaultKey;
        keys += (keys.empty() ? "" : ", ") + keyLabel(key);
    }
    return moved ? keys : usual;
}

} // namespace

QuestBook QuestBook::fromCatalogue(const BlockDataRegistry& names) {
    QuestBook book;
    book.guide = machineGuide(names);
    for (const MachineGuideEntry& machine : book.guide) {
        // Only these blocks get a tile. The layers are drawn from the same map, so a block that
        // appears in a layer but not among these shows as an empty cell. A block listed twice just
        // sets its entry again.
        std::vector<BlockID> ids = {machine.trigger, machine.product};
        for (const GuideBlock& block : machine.blocks) {
            ids.push_back(block.id);
        }
        for (BlockID id : ids) {
            // Unregistered ids get no entry, which is why the drawing code asks contains() before
            // at().
            if (names.exists(id)) {
                book.tiles[id] = names.get(id).atlasOffset;
            }
        }
    }
    return book;
}

int QuestBook::pageOf(const std::string& name) const {
    for (int i = 0; i < pages(); ++i) {
        // The name must match exactly; the first match counts, and -1 means no such machine.
        if (guide[static_cast<std::size_t>(i)].name == name) {
            return i;
        }
    }
    return -1;
}

HudRect panelFrame(int width, int height) {
    // The panel shrinks with the window to keep the margin on both sides. In a window smaller than
    // the two margins the size stops at 0 instead of going negative.
    const float w = static_cast<float>(std::max(0, std::min(BOOK_WIDTH, width - 2 * HUD_MARGIN)));
    const float h = static_cast<float>(std::max(0, std::min(BOOK_HEIGHT, height - 2 * HUD_MARGIN)));
    // Rounding down keeps the corner on whole pixels: a panel 600 wide in a window of 801 starts
    // at 100, not 100.5.
    return HudRect{std::floor((static_cast<float>(width) - w) / 2),
                   std::floor((static_cast<float>(height) - h) / 2), w, h, PAGE};
}

void addQuestBook(HudLayout& layout, const QuestBook& book, int page,
                  const std::vector<bool>& assembled, int width, int height) {
    // Must come before the clamp, whose upper bound would be -1 and so below its lower one, which
    // std::clamp does not allow.
    if (book.pages() == 0) {
        return;
    }
    // A page outside the book shows the nearest one: 9 in a book of four becomes 3, shown as "Page
    // 4 of 4".
    page = std::clamp(page, 0, book.pages() - 1);
    const std::string hint = "Page " + std::to_string(page + 1) + " of " +
                             std::to_string(book.pages()) + "   " +
                             boundKeys("Left/Right", {"key_page_back", "key_page_on"}) +
                             ": turn   " + boundKeys("B", {"key_quest_book"}) + ": close";
    const HudRect frame = addPage(layout, width, height, "Quest book", hint);
    addContents(layout, book, page, assembled, frame);
    const bool done = page < static_cast<int>(assembled.size()) && assembled[page];
    addMachine(layout, book, book.guide[static_cast<std::size_t>(page)], done, frame);
}

void addControls(HudLayout& layout, int width, int height) {
    const HudRect frame =
        addPage(layout, width, height, "Controls", boundKeys("F1", {"key_controls"}) + ": close");
    const float keysX = frame.x + INSET;
    // The keys get a column 14 glyphs wide, so that the action texts line up whatever the keys are
    // called.
    const float actionX = keysX + 14 * GLYPH_WIDTH;
    const float actionWidth = frame.x + frame.w - INSET - actionX;
    float y = frame.y + 44;
    // Captures y by reference: each row moves it below the wrapped action text, and the next row
    // starts there.
    const auto row = [&](const std::string& keys, const std::string& action) {
        label(layout, keysX, y, keys, GOLD);
        y = paragraph(layout, actionX, y, actionWidth, action, WHITE) + 3;
    };
    for (const Control& c : PLAYER_CONTROLS) {
        row(boundKeys(c.keys, c.settings), c.action);
    }
    y += 8;
    for (const WindowKey& k : windowKeys()) {
        // A named string, because boundKeys() takes plain character pointers and this one must
        // stay valid during the call.
        const std::string setting = std::string("key_") + k.name;
        row(boundKeys(k.keyName, {setting.c_str()}), k.help);
    }
}

std::vector<std::string> wrapText(const std::string& text, int columns) {
    // At least one column, or the cutting loop below would take nothing off a long word and never
    // end.
    columns = std::max(columns, 1);
    std::vector<std::string> lines;
    std::string line;
    std::size_t lineLength = 0; // in characters, not bytes
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string word = text.substr(at, end - at);
        // Steps over the blank. After the last word this is one past the text's size, which ends
        // the loop.
        at = end + 1;
        // Blanks in a row, or at the start, yield empty words and are dropped, so words end up
        // joined by single blanks.
        if (word.empty()) {
            continue;
        }
        std::vector<char32_t> chars = decodeUtf8(word);
        const std::size_t gap = line.empty() ? 0 : 1;
        // The blank between words counts too. With 10 columns, "place the" takes 5 + 1 + 3 = 9;
        // "trigger" would make 17, so it begins a new line.
        if (lineLength + gap + chars.size() <= static_cast<std::size_t>(columns)) {
            line += (gap != 0 ? " " : "") + word;
            lineLength += gap + chars.size();
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
            lineLength = 0;
        }
        // A word longer than a line is cut at a character boundary.
        while (decodeUtf8(word).size() > static_cast<std::size_t>(columns)) {
            std::size_t cut = 0;
            for (int n = 0; n < columns && cut < word.size(); ++n) {
                // At least one byte is taken each time, then the continuation bytes (binary
                // 10xxxxxx) that belong to the same character, so no character is split between
                // lines.
                ++cut;
                while (cut < word.size() &&
                       (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) {
                    ++cut;
                }
            }
            lines.push_back(word.substr(0, cut));
            word = word.substr(cut);
        }
        // The rest of a cut word stays open, so following words can join it: with 4 columns
        // "abcdefghij" gives "abcd" and "efgh", and "ij" starts the next line.
        line = word;
        lineLength = decodeUtf8(word).size();
    }
    // The loop stores a line only when the next word does not fit, so the last one is added here.
    // Text that is empty or all blanks gives no lines.
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}
