#include "platform/mirror/cell_page.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

class CellPageTest : public testing::Test {
  protected:
    void SetUp() override { cell_page_clear(&page); }
    CellPage page;
};

TEST_F(CellPageTest, ClearBlanksEveryCell) {
    for (size_t cell = 0; cell < SCREEN_CELLS; ++cell) {
        ASSERT_EQ(cell_char(page, cell), ' ');
        ASSERT_EQ(cell_attribute(page, cell), 0x07);
    }
}

TEST_F(CellPageTest, StoresAreByteExactAndClippedAtThePageEnd) {
    cell_page_store(&page, 0, 0x1E41);
    EXPECT_EQ(cell_char(page, 0), 'A');
    EXPECT_EQ(cell_attribute(page, 0), 0x1E);
    cell_page_store(&page, 3, 0x4F42);  // odd: attribute of cell 1, character of cell 2
    EXPECT_EQ(cell_attribute(page, 1), 0x42);
    EXPECT_EQ(cell_char(page, 2), 0x4F);
    cell_page_store(&page, 3998, 0x7043);
    EXPECT_EQ(cell_char(page, SCREEN_CELLS - 1), 'C');
    EXPECT_EQ(cell_attribute(page, SCREEN_CELLS - 1), 0x70);
    cell_page_store(&page, 3999, 0x0E44);  // only its low byte is on the page
    EXPECT_EQ(cell_attribute(page, SCREEN_CELLS - 1), 0x44);
    CellPage before = page;
    cell_page_store(&page, 4000, 0x0E45);
    cell_page_store(&page, 0xFFFF, 0x0E46);
    EXPECT_EQ(memcmp(before.bytes, page.bytes, SCREEN_BYTES), 0);
}

TEST_F(CellPageTest, FillsStopAtThePageEnd) {
    cell_page_fill(&page, 3990, 0x1F2A, 0xFFFF);
    for (size_t cell = SCREEN_CELLS - 5; cell < SCREEN_CELLS; ++cell) EXPECT_EQ(cell_attribute(page, cell), 0x1F);
    EXPECT_EQ(cell_attribute(page, SCREEN_CELLS - 6), 0x07);
    cell_page_fill(&page, 0, 0x0E20, SCREEN_CELLS);
    for (size_t cell = 0; cell < SCREEN_CELLS; ++cell) ASSERT_EQ(cell_attribute(page, cell), 0x0E);
}

TEST(CellPage, BlanksAreNulSpaceAndTheNoBreakSpace) {
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(blank_glyph(static_cast<uint8_t>(code)), code == 0x00 || code == 0x20 || code == 0xFF) << code;
}

TEST(CellPage, ATerminalShowsAtMost80x25OfThePage) {
    struct {
        int size, rows, columns;
    } cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {24, 24, 24}, {25, 25, 25}, {26, 25, 26}, {80, 25, 80},
                 {81, 25, 80}, {65535, 25, 80}};
    for (const auto& c : cases) {
        EXPECT_EQ(page_rows_shown(c.size), c.rows) << c.size;
        EXPECT_EQ(page_columns_shown(c.size), c.columns) << c.size;
    }
}

}  // namespace
