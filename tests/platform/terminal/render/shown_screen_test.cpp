/*
 * Checks which cells still have to go to the terminal, by comparing the wanted page with what was
 * last marked as sent. The tests share one screen, cleared before each, and count the cells that
 * differ.
 */
#include "platform/terminal/render/shown_screen.h"

#include <gtest/gtest.h>

namespace {

class ShownScreenTest : public testing::Test {
  protected:
    void SetUp() override { shown_screen_clear(&screen); }
    void send_all() {
        for (size_t cell = 0; cell < SCREEN_CELLS; ++cell) shown_cell_sent(&screen, cell);
        // A stale screen counts every cell as changed, so marking the cells sent is not enough.
        screen.stale = false;
    }
    int changed_cells() const {
        int n = 0;
        for (size_t cell = 0; cell < SCREEN_CELLS; ++cell) n += shown_cell_changed(screen, cell);
        return n;
    }
    ShownScreen screen;
};

TEST_F(ShownScreenTest, AClearedScreenIsBlankAndAllOfItToSend) {
    EXPECT_EQ(cell_char(screen.wanted, 0), ' ');
    EXPECT_EQ(changed_cells(), SCREEN_CELLS);
    send_all();
    EXPECT_EQ(changed_cells(), 0);
}

TEST_F(ShownScreenTest, OnlyChangedCellsAreToSend) {
    send_all();
    cell_page_store(&screen.wanted, 160, 0x0720);  // what it holds already
    EXPECT_EQ(changed_cells(), 0);
    // Offsets are in bytes, two to a cell: 160 is cell 80, and the fill covers cells 80 to 117.
    cell_page_fill(&screen.wanted, 160, 0x7020, 38);
    EXPECT_EQ(changed_cells(), 38);
    EXPECT_TRUE(shown_cell_changed(screen, 80));
    EXPECT_FALSE(shown_cell_changed(screen, 79));
    cell_page_fill(&screen.wanted, 160, 0x0720, 38);  // back as sent
    EXPECT_EQ(changed_cells(), 0);
    screen.stale = true;
    EXPECT_EQ(changed_cells(), SCREEN_CELLS) << "a stale screen has nothing on the terminal";
}

}  // namespace
