/*
 * Checks a text page kept as two bytes a cell, the character and then its attribute. Stores and
 * fills take a byte offset, while reads and the changed test take a cell number, half that offset.
 * Each test starts from a cleared page with every cell to draw; those about drawing first mark all
 * cells as shown and then count what differs.
 */
#include "platform/terminal/render/cell_page.h"

#include <gtest/gtest.h>

namespace {

class VideoBufferTest : public testing::Test {
  protected:
    void SetUp() override { video_buffer_clear(&buffer); }
    // Leaves the buffer as a finished draw would: each cell recorded as shown, and the flag for
    // the whole page dropped as well.
    void show_all() {
        for (size_t cell = 0; cell < SCREEN_CELLS; ++cell) video_cell_shown(&buffer, cell);
        buffer.stale = false;
    }
    int changed_cells() const {
        int n = 0;
        for (size_t cell = 0; cell < SCREEN_CELLS; ++cell) n += video_cell_changed(&buffer, cell);
        return n;
    }
    VideoBuffer buffer;
};

TEST_F(VideoBufferTest, ClearBlanksEveryCellAndLeavesAllToDraw) {
    for (size_t cell = 0; cell < SCREEN_CELLS; ++cell) {
        ASSERT_EQ(video_char(&buffer, cell), ' ');
        ASSERT_EQ(video_attribute(&buffer, cell), 0x07);
    }
    EXPECT_EQ(changed_cells(), SCREEN_CELLS);
    show_all();
    EXPECT_EQ(changed_cells(), 0);
}

TEST_F(VideoBufferTest, StoresAreByteExactAndClippedAtThePageEnd) {
    video_buffer_store(&buffer, 0, 0x1E41);
    EXPECT_EQ(video_char(&buffer, 0), 'A');
    EXPECT_EQ(video_attribute(&buffer, 0), 0x1E);
    video_buffer_store(&buffer, 3, 0x4F42);  // odd: attribute of cell 1, character of cell 2
    EXPECT_EQ(video_attribute(&buffer, 1), 0x42);
    EXPECT_EQ(video_char(&buffer, 2), 0x4F);
    video_buffer_store(&buffer, 3998, 0x7043);
    EXPECT_EQ(video_char(&buffer, SCREEN_CELLS - 1), 'C');
    EXPECT_EQ(video_attribute(&buffer, SCREEN_CELLS - 1), 0x70);
    video_buffer_store(&buffer, 3999, 0x0E44);  // only its low byte is on the page
    EXPECT_EQ(video_attribute(&buffer, SCREEN_CELLS - 1), 0x44);
    // 4000 is the first offset past the page. At FFFFh the second byte would land on offset 0 if
    // the sum wrapped at 16 bits, so the whole page is compared.
    VideoBuffer before = buffer;
    video_buffer_store(&buffer, 4000, 0x0E45);
    video_buffer_store(&buffer, 0xFFFF, 0x0E46);
    EXPECT_EQ(memcmp(before.bytes, buffer.bytes, SCREEN_BYTES), 0);
}

TEST_F(VideoBufferTest, FillsStopAtThePageEnd) {
    // Offset 3990 is cell 1995, so five cells are left for a count of FFFFh; the cell before them
    // must keep its 07h.
    video_buffer_fill(&buffer, 3990, 0x1F2A, 0xFFFF);
    for (size_t cell = SCREEN_CELLS - 5; cell < SCREEN_CELLS; ++cell)
        EXPECT_EQ(video_attribute(&buffer, cell), 0x1F);
    EXPECT_EQ(video_attribute(&buffer, SCREEN_CELLS - 6), 0x07);
    video_buffer_fill(&buffer, 0, 0x0E20, SCREEN_CELLS);
    for (size_t cell = 0; cell < SCREEN_CELLS; ++cell) ASSERT_EQ(video_attribute(&buffer, cell), 0x0E);
}

TEST_F(VideoBufferTest, OnlyChangedCellsAreToDraw) {
    show_all();
    video_buffer_store(&buffer, 160, 0x0720);  // what it holds already
    EXPECT_EQ(changed_cells(), 0);
    // Offset 160 is cell 80, so cells 80 to 117 change and 79 does not.
    video_buffer_fill(&buffer, 160, 0x7020, 38);
    EXPECT_EQ(changed_cells(), 38);
    EXPECT_TRUE(video_cell_changed(&buffer, 80));
    EXPECT_FALSE(video_cell_changed(&buffer, 79));
    video_buffer_fill(&buffer, 160, 0x0720, 38);  // back as shown
    EXPECT_EQ(changed_cells(), 0);
}

}  // namespace
