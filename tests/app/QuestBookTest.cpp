// The quest book and the controls panel as data: the text, tiles and panels they lay out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BlockCatalogue.h"
#include "app/HudLayout.h"
#include "app/KeyBindings.h"
#include "app/QuestBook.h"
#include "app/WindowKeys.h"

namespace {

// The tests compare colours with ==, so GREEN and GOLD have to equal the layout's own values
// exactly. A retouched shade there needs the same change here.
const glm::vec4 GREEN(0.55f, 1.0f, 0.5f, 1.0f);
const glm::vec4 GOLD(1.0f, 0.85f, 0.35f, 1.0f);

// Built on the first call and shared by the tests. The catalogue dies when the lambda returns, so
// the book must not keep anything that points into its registry.
const QuestBook& book() {
    static const QuestBook b = [] {
        BlockCatalogue catalogue;
        return QuestBook::fromCatalogue(catalogue.registry);
    }();
    return b;
}

// An empty assembled list stands for no machine built yet. The default window is 800 x 600, which
// is also the smaller of the two sizes the panel test tries.
HudLayout pageLayout(int page, const std::vector<bool>& assembled = {}, int w = 800, int h = 600) {
    HudLayout layout;
    addQuestBook(layout, book(), page, assembled, w, h);
    return layout;
}

// Matches the whole text, not a part of it. The pointer leads into layout.labels, so it is good
// only while that layout lives. Calls on a temporary layout may compare it with nullptr but not
// keep it.
const HudLabel* find(const HudLayout& layout, const std::string& text) {
    const auto it =
        std::ranges::find_if(layout.labels, [&](const HudLabel& l) { return l.text == text; });
    return it != layout.labels.end() ? &*it : nullptr;
}

// For lines whose end is not known here, because they may wrap or carry more text after the part
// that matters.
bool startsAny(const HudLayout& layout, const std::string& start) {
    return std::ranges::any_of(layout.labels,
                               [&](const HudLabel& l) { return l.text.starts_with(start); });
}

TEST(QuestBook, EachPageShowsTheBuildOrderAndItsMachinesArrangementProductAndBlocks) {
    const std::vector<MachineGuideEntry>& guide = book().guide;
    ASSERT_EQ(book().pages(), 7);
    EXPECT_EQ(guide.front().name, "Barrel chipper");
    EXPECT_EQ(guide.back().name, "Black Hole Destructor");
    for (int page = 0; page < book().pages(); ++page) {
        const MachineGuideEntry& machine = guide[static_cast<std::size_t>(page)];
        SCOPED_TRACE(machine.name);
        const HudLayout layout = pageLayout(page);
        EXPECT_NE(find(layout, "Quest book"), nullptr);
        EXPECT_TRUE(startsAny(layout, "Page " + std::to_string(page + 1) + " of 7"));
        // The contents, in the guide's order, down the page.
        float lastY = 0;
        // Entry 0 reads "1. Barrel chipper". Each y must be greater than the one before, so two
        // entries on the same line fail as well as two in the wrong order.
        for (std::size_t i = 0; i < guide.size(); ++i) {
            const HudLabel* entry = find(layout, std::to_string(i + 1) + ". " + guide[i].name);
            ASSERT_NE(entry, nullptr) << i;
            EXPECT_GT(entry->y, lastY);
            lastY = entry->y;
        }
        // The machine's own name, the product, the trigger marked as placed last.
        EXPECT_EQ(std::ranges::count_if(layout.labels,
                                        [&](const HudLabel& l) { return l.text == machine.name; }),
                  1);
        // The product line may wrap: its start is enough.
        EXPECT_TRUE(
            startsAny(layout, machine.victory ? "The victory" : machine.productName.substr(0, 10)));
        // Counted rather than found, so a second trigger mark on the same page fails too.
        EXPECT_EQ(std::ranges::count_if(
                      layout.labels,
                      [](const HudLabel& l) { return l.text == "trigger (gold), placed last"; }),
                  1);
        // One height label per layer, and every block with its count and where it is found.
        for (const GuideLayer& layer : machine.layers) {
            // Only a positive height needs its sign added: 2 gives "Height +2", 0 gives "Height
            // 0", and -1 gives "Height -1" because to_string writes the minus itself.
            EXPECT_NE(find(layout, "Height " + std::string(layer.dy > 0 ? "+" : "") +
                                       std::to_string(layer.dy)),
                      nullptr);
        }
        // Air cells keep the rows in shape but get no tile, so they are left out of the sum.
        int cells = 0;
        for (const GuideLayer& layer : machine.layers) {
            for (const auto& row : layer.rows) {
                cells += static_cast<int>(
                    std::ranges::count_if(row, [](BlockID id) { return id != BLOCK_AIR; }));
            }
        }
        for (const GuideBlock& block : machine.blocks) {
            EXPECT_NE(find(layout, block.name + " x " + std::to_string(block.count)), nullptr)
                << block.name;
            if (!block.foundIn.empty()) {
                const std::string first = wrapText("Found: " + block.foundIn, 200)[0];
                EXPECT_TRUE(startsAny(layout, first.substr(0, 20))) << block.name;
            }
        }
        // A tile per filled cell, per listed block and for the product.
        const std::size_t tiles =
            static_cast<std::size_t>(cells) + machine.blocks.size() + (machine.victory ? 0 : 1);
        // With 10 filled cells, 3 listed blocks and a product the page has 14 tiles. A victory
        // machine with the same cells and blocks has 13, as it has no product to draw.
        EXPECT_EQ(layout.tiles.size(), tiles);
    }
}

TEST(QuestBook, TheTriggerCellIsFramedInGoldWithItsOwnTile) {
    const auto destructor = static_cast<int>(book().guide.size()) - 1;
    const HudLayout layout = pageLayout(destructor);
    // Taken from the book's own table by block, so the test holds wherever the computer's picture
    // sits in the atlas. A block missing from the table makes at() throw and fails the test.
    const glm::vec2 computer = book().tiles.at(BLOCK_COMPUTER);
    std::vector<HudRect> gold;
    std::ranges::copy_if(layout.rects, std::back_inserter(gold), [](const HudRect& r) {
        return r.color == GOLD && r.w < 40; // the frame around the page is gold too, but large
    });
    ASSERT_EQ(gold.size(), 1u);
    // The comparisons are strict on all four sides, so a tile that touches or covers the frame
    // does not count as inside it.
    const auto inside = std::ranges::find_if(layout.tiles, [&](const HudTile& t) {
        return t.rect.x > gold[0].x && t.rect.x + t.rect.w < gold[0].x + gold[0].w &&
               t.rect.y > gold[0].y && t.rect.y + t.rect.h < gold[0].y + gold[0].h;
    });
    ASSERT_NE(inside, layout.tiles.end());
    EXPECT_EQ(inside->cell, computer);
}

TEST(QuestBook, MarksTheAssembledMachinesOnly) {
    std::vector<bool> assembled(7, false);
    assembled[0] = true;
    assembled[2] = true;
    // Page 0 belongs to an assembled machine and page 1 to one that is not, so the note is checked
    // both present and absent. The contents list is the same on both pages and must be coloured
    // alike.
    for (int page : {0, 1}) {
        const HudLayout layout = pageLayout(page, assembled);
        for (std::size_t i = 0; i < 7; ++i) {
            const HudLabel* entry =
                find(layout, std::to_string(i + 1) + ". " + book().guide[i].name);
            ASSERT_NE(entry, nullptr);
            // An equality of two truths: a machine not assembled must not be green, just as an
            // assembled one must be.
            EXPECT_EQ(entry->color == GREEN, assembled[i]) << i;
        }
        // The page of an assembled machine says so; the others do not.
        const HudLabel* note = find(layout, "assembled");
        EXPECT_EQ(note != nullptr, assembled[static_cast<std::size_t>(page)]) << page;
    }
    // A short or missing list marks nothing; a page out of range shows the nearest page.
    EXPECT_EQ(find(pageLayout(0, {}), "assembled"), nullptr);
    // Page 99 becomes index 6 and page -3 becomes index 0. The bare name identifies the page,
    // because the contents entries have a number in front and do not match it.
    EXPECT_NE(find(pageLayout(99), book().guide.back().name), nullptr);
    EXPECT_NE(find(pageLayout(-3), book().guide.front().name), nullptr);
}

TEST(QuestBook, EveryPageStaysInsideItsPanelAndThePanelInsideTheWindow) {
    // Both window sizes go through the same checks, so a layout that only fits the larger one is
    // caught.
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1280, 720}}) {
        const HudRect frame = panelFrame(w, h);
        EXPECT_GE(frame.x, 0);
        EXPECT_LE(frame.x + frame.w, w);
        EXPECT_LE(frame.y + frame.h, h);
        std::vector<HudLayout> layouts;
        for (int page = 0; page < book().pages(); ++page) {
            layouts.push_back(pageLayout(page, {}, w, h));
        }
        // The controls panel shares the frame and so the checks. It comes after the seven pages,
        // so a failure traced as 7 is the controls panel.
        HudLayout controls;
        addControls(controls, w, h);
        layouts.push_back(controls);
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            SCOPED_TRACE(i);
            for (const HudLabel& l : layouts[i].labels) {
                EXPECT_GE(l.x, frame.x) << l.text;
                // A label's x and y are its top left corner, so its width and the glyph height are
                // added to reach the far edges.
                EXPECT_LE(l.x + textWidth(l.text), frame.x + frame.w) << l.text;
                EXPECT_LE(l.y + GLYPH_HEIGHT, frame.y + frame.h) << l.text;
            }
            for (const HudTile& t : layouts[i].tiles) {
                EXPECT_LE(t.rect.x + t.rect.w, frame.x + frame.w);
                EXPECT_LE(t.rect.y + t.rect.h, frame.y + frame.h);
            }
        }
    }
}

TEST(QuestBook, AnOpenPanelIsAllTheDisplayShows) {
    HudLines lines;
    lines.mode = "Survival";
    lines.held = "Hand: Masonry";
    lines.stats = "60 fps";
    // The other lines stay filled in, so their absence below is due to the open panel and not to
    // missing text.
    lines.panel = HudPanel::QuestBook;
    const HudLayout open = layoutHud(lines, 800, 600, &book());
    EXPECT_EQ(find(open, "Hand: Masonry"), nullptr);
    EXPECT_EQ(find(open, "60 fps"), nullptr);
    EXPECT_FALSE(open.showTile);
    EXPECT_NE(find(open, "Quest book"), nullptr);
    lines.panel = HudPanel::Controls;
    const HudLayout controls = layoutHud(lines, 800, 600, &book());
    EXPECT_NE(find(controls, "Controls"), nullptr);
    // Goes through the key table itself, so a window key added there must also appear on the
    // panel.
    for (const WindowKey& key : windowKeys()) {
        EXPECT_NE(find(controls, key.keyName), nullptr) << key.name;
    }
    lines.panel = HudPanel::None;
    // The same lines with the panel closed show the hand text again, which proves the checks above
    // were not passing for want of it.
    EXPECT_NE(find(layoutHud(lines, 800, 600, &book()), "Hand: Masonry"), nullptr);
}

TEST(QuestBook, TheControlsPanelShowsTheKeysThePlayersSettingsGive) {
    HudLines lines;
    lines.panel = HudPanel::Controls;
    // A copy, not a reference: the active bindings are shared by the whole program and are
    // overwritten below.
    const KeyBindings usual = activeKeyBindings();
    KeyBindings moved;
    // The three changes cover the three ways a key can be shown: another character, a special key,
    // and no key at all, which is drawn as "-". The names must exist, since the result of the
    // lookup is dereferenced.
    moved.bind(*keyActionNamed("key_forward"), 'i');
    moved.bind(*keyActionNamed("key_quest_book"), SPECIAL_KEY_BASE + 5);
    moved.bind(*keyActionNamed("key_jump"), NO_KEY);
    activeKeyBindings() = moved;
    const HudLayout controls = layoutHud(lines, 800, 600, &book());
    // Put back as soon as the layout is made, before the checks, so later tests see the usual keys
    // whatever the checks find.
    activeKeyBindings() = usual;
    // The four walking keys share one label, so moving one of them changes the text of the whole
    // group.
    EXPECT_NE(find(controls, "I, A, S, D"), nullptr);
    EXPECT_NE(find(controls, "F5"), nullptr);
    EXPECT_NE(find(controls, "-"), nullptr);
    EXPECT_EQ(find(controls, "W, A, S, D"), nullptr);
    EXPECT_EQ(find(controls, "B"), nullptr);
    // The keys not moved read as they always did.
    EXPECT_NE(find(controls, "1 ... 7"), nullptr);
    EXPECT_NE(find(controls, "Up / Down"), nullptr);
    EXPECT_NE(find(controls, "F11"), nullptr);
}

TEST(WindowKeys, BookAndControlsKeysAreInTheTableAndClashWithNoPlayerKey) {
    EXPECT_EQ(windowActionForKey('b'), WindowAction::QuestBook);
    EXPECT_EQ(windowActionForKey('B'), WindowAction::QuestBook); // Caps Lock or Shift
    EXPECT_EQ(windowActionForSpecialKey(WINDOW_KEY_F1), WindowAction::Controls);
    EXPECT_EQ(windowActionForSpecialKey(WINDOW_KEY_LEFT), WindowAction::PageBack);
    EXPECT_EQ(windowActionForSpecialKey(WINDOW_KEY_RIGHT), WindowAction::PageOn);
    // The trailing space in the string is one of the keys tested. A key found in both places would
    // do two things at one press.
    for (unsigned char key : std::string("wasdhxzcoq1234567 ")) {
        EXPECT_FALSE(windowActionForKey(key).has_value()) << key;
    }
    EXPECT_FALSE(windowActionForSpecialKey(101).has_value()); // Up and Down bend the world
    EXPECT_FALSE(windowActionForSpecialKey(103).has_value());
    // The special flag is part of the identity, because character codes and special key codes are
    // separate ranges and may use the same number. The second of insert's result is false for a
    // duplicate.
    std::set<std::pair<bool, int>> keys;
    std::set<std::string> names;
    for (const WindowKey& k : windowKeys()) {
        EXPECT_TRUE(keys.insert({k.special, k.key}).second) << k.name;
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
    }
}

TEST(WrapText, BreaksAtSpacesCountingCharactersNotBytes) {
    const struct {
        const char* text;
        int columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 13, {"one two three"}},
        {"  spaced   out ", 20, {"spaced out"}},
        {"G\u00f6mb\u00f6c G\u00f6mb\u00f6c", 13, {"G\u00f6mb\u00f6c G\u00f6mb\u00f6c"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}}, // a word longer than a line
        {"\u00e9\u00e9\u00e9\u00e9\u00e9", 2, {"\u00e9\u00e9", "\u00e9\u00e9", "\u00e9"}},
        {"", 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrapText(c.text, c.columns), c.lines);
    }
}

} // namespace
