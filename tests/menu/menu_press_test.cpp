// A press of the mouse on a menu: which item's cells it falls on, and what
// choosing that item does to the menu and the screen.
#include <cstring>

#include "menu_screen.h"
#include "screen/mouse.h"
#include "tests/support/fresh_run.h"
#include "tests/support/keys.h"
#include "tests/support/mouse_words.h"

namespace {

using Bytes = std::vector<uint8_t>;

class MenuPress : public MenuScreen {
  protected:
    void SetUp() override {
        MenuScreen::SetUp();
        memory_mouse_install(MEMORY_MOUSE_DRIVER);
        mouse_init();
    }
    // select_loop on the menu, shown, under a script; its result, or -1 when the script ran out.
    int select(Menu* m, const std::vector<uint16_t>& script) {
        show_menu(m);
        memory_clear_writes();
        push_script(script);
        static Menu* running;
        static int result;
        running = m;
        result = -1;
        memory_run([](void*) { result = select_loop(running); }, nullptr);
        return result;
    }
};

// The marker cell through the closing mark, on the item's row, and only of
// a selectable item: not the status line, the title, the frame or a gap.
TEST_F(MenuPress, AnItemsCellsAreItsMarkerCellThroughItsClosingMark) {
    struct {
        const char* menu;
        uint8_t row, column, item;
    } cases[] = {
        {"MAIN", 9, 23, 2},   {"MAIN", 9, 61, 2},   {"MAIN", 9, 22, 0},   {"MAIN", 9, 62, 0},  {"MAIN", 8, 40, 0},
        {"MAIN", 10, 40, 0},  {"MAIN", 11, 23, 3},  {"MAIN", 17, 61, 6},  {"MAIN", 25, 5, 0}, {"MAIN", 2, 10, 0},
        {"MAIN", 1, 1, 0},    {"CONFIG", 4, 2, 1},  {"CONFIG", 4, 79, 1}, {"CONFIG", 4, 1, 0}, {"CONFIG", 4, 80, 0},
        {"CONFIG", 17, 40, 14}, {"CONFIG", 21, 22, 15}, {"CONFIG", 21, 23, 0}, {"CONFIG", 23, 10, 0},
        {"CONFIG", 25, 10, 0},  {"SAVE", 22, 32, 2}, {"SAVE", 22, 38, 2},  {"SAVE", 22, 39, 0}, {"SAVE", 22, 45, 0},
        {"SAVE", 22, 46, 3},  {"SAVE", 22, 51, 3},  {"SAVE", 22, 52, 0},  {"SAVE", 20, 30, 0}, {"PATH", 23, 6, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu_item_at(menu(c.menu), c.row, c.column), c.item) << c.menu << " " << +c.row << "," << +c.column;
}

// On an item: current and chosen, moved only when it was not current; off
// the items the record stays byte for byte as it was.
TEST_F(MenuPress, APressChoosesItsItemOrChangesNothing) {
    Menu* main = menu("MAIN");
    EXPECT_TRUE(handle_menu_press(main, 13, 30));
    EXPECT_EQ(main->current, 4);
    EXPECT_EQ(main->result, RESULT_CHOSEN | RESULT_MOVED);
    EXPECT_EQ(+main->value, 0xFF03);
    EXPECT_TRUE(handle_menu_press(main, 13, 23));
    EXPECT_EQ(main->result, RESULT_CHOSEN) << "its own item: chosen, nothing moved";

    uint8_t before[MENU_HEAD_SIZE];
    std::memcpy(before, main, sizeof before);
    EXPECT_FALSE(handle_menu_press(main, 14, 30));
    EXPECT_EQ(std::memcmp(before, main, sizeof before), 0);
}

// As its keys would: Down Down Enter and a press on the same item leave the
// same screen and return the same value; the press redraws just the two
// items whose state changed.
TEST_F(MenuPress, APressOnAnItemIsItsMovesAndEnter) {
    Menu* main = menu("MAIN");
    EXPECT_EQ(select(main, {KEY_DOWN, KEY_DOWN, KEY_ENTER}), 0xFF03);
    const Bytes by_keys(memory_buffer(), memory_buffer() + SCREEN_BYTES);

    SetUp();
    main = menu("MAIN");
    EXPECT_EQ(select(main, {press_at(13, 40)}), 0xFF03);
    EXPECT_EQ(main->current, 4);
    EXPECT_EQ(Bytes(memory_buffer(), memory_buffer() + SCREEN_BYTES), by_keys);
    std::set<int> expected = cells_of(9, 23, 61);
    for (int cell : cells_of(13, 23, 61)) expected.insert(cell);
    EXPECT_EQ(written_cells(), expected);
}

// Off the items nothing is drawn and the loop goes on, to the key after.
TEST_F(MenuPress, APressOffTheItemsDrawsNothing) {
    Menu* save = menu("SAVE");
    EXPECT_EQ(select(save, {press_at(22, 40), press_at(20, 30), press_at(1, 1), press_at(22, 31)}), -1);
    EXPECT_EQ(memory_counts().cells, 0);
    EXPECT_EQ(save->current, 2);
    EXPECT_EQ(select(save, {press_at(22, 40), KEY_ESC}), 0);
    EXPECT_EQ(select(save, {press_at(22, 50)}), 0xFF02);
    EXPECT_EQ(save->current, 3);
}

// The wheel is Up and Down: in SAVE, where Up and Down move nothing, it
// moves nothing; in MAIN it moves the bar, and wraps as the keys do.
TEST_F(MenuPress, TheWheelMovesTheBarAsUpAndDownDo) {
    Menu* main = menu("MAIN");
    EXPECT_EQ(select(main, {wheel(3), wheel(-1), KEY_ENTER}), 0xFF03);
    EXPECT_EQ(main->current, 4);
    EXPECT_EQ(select(main, {wheel(3), KEY_ENTER}), 0xFF01) << "down past the last item to the first";
    Menu* save = menu("SAVE");
    EXPECT_EQ(select(save, {wheel(1), wheel(-1), KEY_ENTER}), 0xFF01);
}

}  // namespace
