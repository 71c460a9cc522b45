#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/HudLayout.h"
#include "machines/MachineGuide.h"

class BlockDataRegistry;

// The quest book and the controls panel as the display draws them: panels, text and block tiles
// laid out in window pixels (app/HudLayout.h), computed without GL so tests read them as data.
// The book shows one machine a page, in the guide's build order, with the contents beside it.
// Main thread only.
class QuestBook {
  public:
    std::vector<MachineGuideEntry> guide;
    std::map<BlockID, glm::vec2> tiles; // atlas cell of every block the guide names

    // The guide's machines with the atlas cells of their blocks from names.
    static QuestBook fromCatalogue(const BlockDataRegistry& names);

    int pages() const { return static_cast<int>(guide.size()); }
    // The index of the machine called name in the book's order, or -1.
    int pageOf(const std::string& name) const;
};

// The panel's size and place in a window: as large as fits, up to BOOK_WIDTH x BOOK_HEIGHT.
constexpr int BOOK_WIDTH = 760;
constexpr int BOOK_HEIGHT = 560;
HudRect panelFrame(int width, int height);

// Appends the book at page (clamped to its pages) to layout; assembled per page, missing
// entries count as not assembled.
void addQuestBook(HudLayout& layout, const QuestBook& book, int page,
                  const std::vector<bool>& assembled, int width, int height);
// Appends the controls panel: the player's keys and the window's own (app/WindowKeys.h).
void addControls(HudLayout& layout, int width, int height);

// text broken at spaces into lines of at most columns characters; a longer word is cut.
std::vector<std::string> wrapText(const std::string& text, int columns);
