// Keys on menus: moves, jumps, Tab, hot keys, the selection loop and what it redraws.
#include <string>
#include <vector>

#include "menu_screen.h"
#include "tests/support/keys.h"

namespace {

// Feeds key codes to menus and checks what they do to the menu record and the screen. MenuKeys
// calls handle_menu_key directly: check() runs tables of start item and key against stored menus,
// and layout() rearranges CONFIG's items into small geometries. SelectLoop shows a menu, runs
// select_loop on a scripted list of keys and looks at the returned value, the cells written and
// their attributes. Menu records are changed in place, so table loops that need a menu's starting
// state call SetUp() again for each row.
constexpr KeyCode KEYPAD_UP = key_code(SCAN_UP, '8'), CTRL_X = key_code(us_scan_code('x'), 0x18);

class MenuKeys : public MenuScreen {
  protected:
    struct Case {
        uint8_t start;
        KeyCode key;
        uint8_t current;
        uint8_t result;
    };

    // Seeds value and result with numbers that no case expects, so the handler must write both on
    // each key: value has to match the current item even when nothing moved, and the stale 0x80
    // has to go. Only these three fields are reset between rows.
    void check(const char* name, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            Menu* m = menu(name);
            m->current = c.start;
            m->value = 0x1234;
            m->result = 0x80;
            handle_menu_key(m, c.key);
            const std::string what =
                std::string(name) + " from " + std::to_string(c.start) + " key " + std::to_string(c.key);
            EXPECT_EQ(int(m->current), int(c.current)) << what;
            EXPECT_EQ(int(m->result), int(c.result)) << what;
            EXPECT_EQ(+m->value, +menu_item(m, m->current)->value) << what;
        }
    }

    // Rewrites CONFIG's items 1.. with these places; the rest become plain.
    struct Place {
        uint8_t flags, column, row;
    };
    // Leaves current alone, so a caller that does not set it relies on SetUp() for item 1.
    // Wrapping is off unless OPT_WRAP is passed, and places beyond item_count are ignored.
    Menu* layout(const std::vector<Place>& places, uint8_t options = 0) {
        Menu* config = menu("CONFIG");
        config->options = options;
        for (uint8_t n = 1; n <= config->item_count; ++n) {
            MenuItem* item = menu_item(config, n);
            item->item_flags = 0;
            if (n <= places.size()) {
                item->item_flags = places[n - 1].flags;
                item->column = places[n - 1].column;
                item->row = places[n - 1].row;
            }
        }
        return config;
    }

    // Overwrites a text in place, padding with blanks so that its NUL stays put.
    static void set_text(Menu* m, uint8_t n, const char* text) {
        uint8_t* t = item_text(m, n);
        bool ended = false;
        for (int i = 0; t[i] != 0; ++i) {
            // Once the new text has ended, this latch keeps text[i] from being read past its NUL.
            // A text longer than the slot is cut off at the slot's length.
            ended = ended || text[i] == 0;
            t[i] = ended ? ' ' : static_cast<uint8_t>(text[i]);
        }
    }
};

constexpr uint8_t MOVED = RESULT_MOVED, CHOSEN = RESULT_CHOSEN, BOTH = RESULT_MOVED | RESULT_CHOSEN;

TEST_F(MenuKeys, Main) {
    // These items stand in one column, so Left and Right find no target. Space steps forward as
    // Tab does, here from 3 to 4.
    check("MAIN", {
                      {2, KEY_DOWN, 3, MOVED},
                      {6, KEY_DOWN, 2, MOVED},  // wraps past the plain status item
                      {2, KEY_UP, 6, MOVED},
                      {4, KEY_UP, 3, MOVED},
                      {3, KEY_LEFT, 3, MOVED},  // nowhere to go, yet redrawn
                      {3, KEY_RIGHT, 3, MOVED},
                      {2, KEY_PGDN, 6, MOVED},
                      {5, KEY_PGUP, 2, MOVED},
                      {4, KEY_HOME, 2, MOVED},
                      {3, KEY_END, 6, MOVED},
                      {2, KEY_HOME, 2, MOVED},
                      {6, KEY_TAB, 2, MOVED},
                      {2, KEY_SHIFT_TAB, 6, MOVED},
                      {3, KEY_SPACE, 4, MOVED},
                      {4, KEY_ENTER, 4, CHOSEN},
                      {4, KEY_CTRL_ENTER, 4, CHOSEN},
                      {4, KEYPAD_UP, 3, MOVED},
                      {2, typed('q'), 6, BOTH},
                      {2, typed('Q'), 6, BOTH},
                      {5, typed('m'), 2, BOTH},
                      {3, typed('d'), 3, CHOSEN},  // the current item's own hot key
                      {2, typed('x'), 2, 0},
                      {2, KEY_ESC, 2, 0},
                      {2, CTRL_X, 2, 0},  // 0x18 begins the status text, which is plain
                  });
}

TEST_F(MenuKeys, Save) {
    // Items 2 and 3 share a row, so Left and Right swap them, wrapping at either end. Up and Down
    // have no target, yet the result still reports a move.
    check("SAVE", {
                      {2, KEY_RIGHT, 3, MOVED},
                      {3, KEY_RIGHT, 2, MOVED},
                      {2, KEY_LEFT, 3, MOVED},
                      {2, KEY_UP, 2, MOVED},
                      {2, KEY_DOWN, 2, MOVED},
                      {2, KEY_HOME, 2, MOVED},
                      {2, KEY_END, 3, MOVED},
                      {2, typed('n'), 3, BOTH},
                      {3, typed('y'), 2, BOTH},
                      {2, typed('s'), 2, 0},  // the question is plain
                  });
    Menu* save = menu("SAVE");
    save->current = 2;
    handle_menu_key(save, typed('n'));
    EXPECT_EQ(+save->value, 0xFF02);
}

TEST_F(MenuKeys, Config) {
    // Several items share a hot key. The search starts at the current item itself and runs forward
    // by number: D at item 2 chooses 2 again, at 4 it finds 5, and at 6 it comes round to 2.
    check("CONFIG", {
                        {2, typed('d'), 2, CHOSEN},
                        {4, typed('d'), 5, BOTH},
                        {6, typed('d'), 2, BOTH},  // round past the end
                        {14, typed('p'), 14, CHOSEN},
                        {15, typed('p'), 1, BOTH},
                        {13, typed('s'), 9, BOTH},
                        {1, KEY_END, 15, MOVED},
                        {15, KEY_HOME, 1, MOVED},
                        {7, KEY_PGUP, 1, MOVED},
                        {14, KEY_DOWN, 15, MOVED},
                        {15, KEY_DOWN, 1, MOVED},
                        {1, KEY_UP, 15, MOVED},
                        {15, KEY_TAB, 1, MOVED},
                        {1, KEY_SHIFT_TAB, 15, MOVED},
                    });
}

// Without OPT_WRAP, on CONFIG's items moved into small layouts; item 1 is current.
TEST_F(MenuKeys, MovesWeighDistancesAndBreakTies) {
    const uint8_t S = ITEM_SELECTABLE;
    struct Layout {
        const char* what;
        std::vector<Place> places;
        KeyCode key;
        uint8_t expected;
    };
    // Places read flags, column, row. For Left and Right the row distance weighs first: in the
    // first layout item 2 is 2 columns and 1 row away, item 3 is 50 columns away on the same row,
    // and item 3 wins. For Up and Down the column distance weighs first.
    const Layout layouts[] = {
        {"right: same row before nearer column", {{S, 10, 5}, {S, 12, 4}, {S, 60, 5}}, KEY_RIGHT, 3},
        {"right: tie goes to the higher number", {{S, 10, 5}, {S, 20, 4}, {S, 20, 6}}, KEY_RIGHT, 3},
        {"right: then the nearer column", {{S, 10, 5}, {S, 20, 4}, {S, 40, 6}}, KEY_RIGHT, 2},
        {"left: same row before nearer column", {{S, 50, 5}, {S, 10, 5}, {S, 48, 4}}, KEY_LEFT, 2},
        {"left: tie goes to the higher number", {{S, 50, 5}, {S, 40, 4}, {S, 40, 6}}, KEY_LEFT, 3},
        {"left: then the nearer column", {{S, 50, 5}, {S, 45, 6}, {S, 20, 4}}, KEY_LEFT, 2},
        {"up: same column before nearer row", {{S, 10, 9}, {S, 12, 8}, {S, 10, 1}}, KEY_UP, 3},
        {"up: tie goes to the lower number", {{S, 10, 9}, {S, 8, 5}, {S, 12, 5}}, KEY_UP, 2},
        {"up: then the nearer row", {{S, 10, 9}, {S, 8, 2}, {S, 12, 6}}, KEY_UP, 3},
        {"down: same column before nearer row", {{S, 10, 1}, {S, 12, 2}, {S, 10, 20}}, KEY_DOWN, 3},
        {"down: tie goes to the lower number", {{S, 10, 1}, {S, 8, 5}, {S, 12, 5}}, KEY_DOWN, 2},
        {"down: then the nearer row", {{S, 10, 1}, {S, 8, 9}, {S, 12, 4}}, KEY_DOWN, 3},
        {"plain items are passed over", {{S, 10, 5}, {0, 20, 5}, {S, 40, 5}}, KEY_RIGHT, 3},
        {"reachable items count", {{S, 10, 5}, {ITEM_REACHABLE, 20, 5}, {S, 40, 5}}, KEY_RIGHT, 2},
        {"the same column is not to the right", {{S, 10, 5}, {S, 10, 6}}, KEY_RIGHT, 1},
        {"nothing in that direction", {{S, 10, 5}, {S, 5, 5}}, KEY_RIGHT, 1},
        {"home: up, then left", {{S, 30, 5}, {S, 30, 1}, {S, 10, 1}, {S, 15, 3}}, KEY_HOME, 3},
        {"end: down, then right", {{S, 30, 1}, {S, 30, 9}, {S, 50, 9}, {S, 45, 5}}, KEY_END, 3},
        {"home: left as far as it goes", {{S, 30, 5}, {S, 30, 1}, {S, 10, 1}, {S, 5, 3}}, KEY_HOME, 4},
        {"pgdn: down only", {{S, 30, 1}, {S, 30, 9}, {S, 50, 9}}, KEY_PGDN, 2},
    };
    // Home repeats Up and then Left until neither finds an item: from column 30, row 5 it goes up
    // to item 2 on row 1, left to item 3 at column 10 and, where an item stands at column 5, left
    // once more to item 4. End does the same with Down and Right.
    for (const Layout& l : layouts) {
        // Each layout needs item 1 current again, since the row before moved the bar and rewrote
        // the places.
        SetUp();
        Menu* config = layout(l.places);
        handle_menu_key(config, l.key);
        EXPECT_EQ(int(config->current), int(l.expected)) << l.what;
        // With wrapping off, an arrow that finds no item leaves result 0. Jumps count as moves
        // wherever they end, as Home on item 2 of MAIN shows.
        const bool jump =
            key_scan(l.key) == SCAN_HOME || key_scan(l.key) == SCAN_END || key_scan(l.key) == SCAN_PGDN;
        EXPECT_EQ(int(config->result), (l.expected != 1 || jump) ? MOVED : 0) << l.what;
        EXPECT_EQ(+config->value, +menu_item(config, config->current)->value) << l.what;
    }
}

TEST_F(MenuKeys, WrapRunsBackToTheFarEnd) {
    const uint8_t S = ITEM_SELECTABLE;
    Menu* config = layout({{S, 10, 5}, {S, 20, 5}, {S, 30, 5}, {S, 20, 9}}, OPT_WRAP);
    config->current = 3;
    // Nothing lies right of column 30, so the move runs left as far as it can, 30 to 20 to 10, and
    // ends on item 1, not on the nearest item.
    handle_menu_key(config, KEY_RIGHT);
    EXPECT_EQ(config->current, 1);
    handle_menu_key(config, KEY_UP);  // up from row 5 wraps down to row 9
    EXPECT_EQ(config->current, 4);
}

TEST_F(MenuKeys, TabWithOneReachableItemChangesNothing) {
    Menu* config = layout({{ITEM_SELECTABLE, 2, 3}});
    // The only reachable item is the current one, so there is nothing to step to; unlike an arrow
    // in a wrapping menu, this reports no move.
    for (KeyCode key : {KEY_TAB, KEY_SHIFT_TAB, KEY_SPACE}) {
        handle_menu_key(config, key);
        EXPECT_EQ(config->current, 1) << key;
        EXPECT_EQ(config->result, 0) << key;
    }
}

TEST_F(MenuKeys, FunctionKeyHotKeys) {
    const uint8_t S = ITEM_SELECTABLE;
    Menu* config = layout({{S, 2, 3}, {S, 2, 4}, {S, 2, 5}, {S, 2, 6}, {S, 2, 7}});
    set_text(config, 1, "Alpha");
    set_text(config, 2, "F2 two");
    // Stands before "F1 one" so that F1, searched forward from item 1, meets F10 first and must
    // pass it by: the whole number counts, not a prefix.
    set_text(config, 3, "F10 ten");
    set_text(config, 4, "F1 one");
    set_text(config, 5, "Fox");
    struct KeyCase {
        KeyCode key;
        uint8_t expected;  // 1 and no choice: nothing matched
    };
    // The letter F matches only "Fox", because the hot key of "F2 two" is the function key and not
    // its F. The last row pairs F2's scan code with a character, which is not taken as F2.
    const KeyCase cases[] = {{KEY_F2, 2},     {KEY_F10, 3}, {KEY_F1, 4},
                             {typed('f'), 5}, {KEY_F3, 1},  {key_code(SCAN_F2, '2'), 1}};
    for (const KeyCase& c : cases) {
        config->current = 1;
        handle_menu_key(config, c.key);
        EXPECT_EQ(int(config->current), int(c.expected)) << c.key;
        EXPECT_EQ(config->result & RESULT_CHOSEN, c.expected == 1 ? 0 : RESULT_CHOSEN) << c.key;
    }
}

class SelectLoop : public MenuScreen {};

TEST_F(SelectLoop, ReturnsTheChosenValue) {
    Menu* main = menu("MAIN");
    show_menu(main);
    uint16_t result = 0;
    ASSERT_TRUE(with_keys({typed('q')}, [&] { result = select_loop(main); }));
    EXPECT_EQ(result, 0xFF04);
    EXPECT_EQ(main->current, 6);

    ASSERT_TRUE(with_keys({KEY_DOWN, KEY_DOWN, KEY_ENTER}, [&] { result = select_loop(main); }));
    EXPECT_EQ(result, 0xFF02);  // from 6 round to 2, then on to 3
    EXPECT_EQ(main->current, 3);
}

TEST_F(SelectLoop, EscReturnsZeroAndChangesNothing) {
    Menu* main = menu("MAIN");
    show_menu(main);
    // handle_menu_key sets result to 0 on Esc, as the MAIN table shows, so a surviving 0x5A means
    // the loop ends without leaving that trace in the record.
    main->result = 0x5A;
    memory_clear_writes();
    uint16_t result = 1;
    ASSERT_TRUE(with_keys({KEY_ESC}, [&] { result = select_loop(main); }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(main->current, 2);
    EXPECT_EQ(+main->value, 0xFF01);
    EXPECT_EQ(main->result, 0x5A);
    EXPECT_EQ(memory_counts().cells, 0);

    // Moves made before Esc stay.
    ASSERT_TRUE(with_keys({KEY_DOWN, KEY_ESC}, [&] { result = select_loop(main); }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(main->current, 3);
}

// A move redraws the old and the new current item and nothing else; a key
// that changes nothing draws nothing.
TEST_F(SelectLoop, RedrawsOnlyWhatChanged) {
    struct Case {
        const char* menu;
        std::vector<uint16_t> keys;
        std::vector<std::set<int>> regions;
    };
    // Left in MAIN stays on item 2 and still redraws it, while Enter redraws nothing. CONFIG adds
    // row 23, its help line, where the new item's help replaces the old.
    const Case cases[] = {
        {"MAIN", {KEY_DOWN, KEY_ESC}, {cells_of(9, 23, 61), cells_of(11, 23, 61)}},
        {"MAIN", {typed('q')}, {cells_of(9, 23, 61), cells_of(17, 23, 61)}},
        {"MAIN", {KEY_LEFT, KEY_ESC}, {cells_of(9, 23, 61)}},
        {"MAIN", {typed('x'), KEY_F1, KEY_ESC}, {}},
        {"MAIN", {KEY_ENTER}, {}},
        {"CONFIG", {KEY_DOWN, KEY_ESC}, {cells_of(4, 2, 79), cells_of(5, 2, 79), cells_of(23, 3, 78)}},
        {"SAVE", {typed('n')}, {cells_of(22, 32, 38), cells_of(22, 46, 51)}},
    };
    for (const Case& c : cases) {
        // Without this the second row would start from item 3, where the first left the bar, and
        // redraw row 11 instead of row 9.
        SetUp();
        Menu* m = menu(c.menu);
        show_menu(m);
        memory_clear_writes();
        ASSERT_TRUE(with_keys(c.keys, [&] { select_loop(m); })) << c.menu;
        std::set<int> expected;
        for (const auto& region : c.regions) expected.insert(region.begin(), region.end());
        EXPECT_EQ(written_cells(), expected) << c.menu << " first key " << c.keys[0];
    }
}

TEST_F(SelectLoop, TheBarFollowsTheMove) {
    Menu* main = menu("MAIN");
    show_menu(main);
    ASSERT_TRUE(with_keys({KEY_DOWN, KEY_ESC}, [&] { select_loop(main); }));
    EXPECT_EQ(memory_attr(9, 23), A1);
    EXPECT_EQ(memory_attr(9, 24), A0);  // item 2's hot key, now that it is not current
    EXPECT_EQ(memory_attr(9, 25), A1);
    // The bar gives the whole item one attribute, its hot key included.
    for (int c = 23; c <= 61; ++c) EXPECT_EQ(memory_attr(11, c), A2) << c;

    Menu* config = menu("CONFIG");
    show_menu(config);
    ASSERT_TRUE(with_keys({KEY_END, KEY_ESC}, [&] { select_loop(config); }));
    const std::string help = "   Return to the opening display selections.";
    // Blanks fill the help line up to its 76 columns, 3 to 78, so nothing of a longer help text
    // shown before can remain.
    EXPECT_EQ(screen_text(23, 3, 76), help + std::string(76 - help.size(), ' '));
}

}  // namespace
