/*
 * Draws boxes, dividers and blanks on an in-memory text screen and reads back characters,
 * attributes, write counts and the layer's own position. Many tests first fill the screen with '?'
 * in attribute 0x42, so a cell that was not drawn can be told from one that was. The drawing calls
 * take column before row, as left, top, right, bottom, while the memory_ readers take row before
 * column. Glyphs and attributes are checked separately, because frame and fill are drawn in
 * different attribute indexes.
 */
#include <string>
#include <vector>

#include "screen/output.h"
#include "screen/script.h"
#include "screen_fixture.h"

namespace {

// The ten glyphs of each set, as they show: corners TL TR BL BR, edges top
// bottom left right, tees left right.
struct FrameCase {
    const char* name;
    uint8_t set;
    // Strings rather than characters, because the line glyphs take several bytes each in UTF-8
    // source text.
    const char* glyph[10];
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

// Only the block set has different top and bottom edges, so it is the one that shows whether a
// divider took the right edge; in the other sets both edges look alike.
const FrameCase frame_cases[] = {
    {"single", FRAME_SINGLE, {"┌", "┐", "└", "┘", "─", "─", "│", "│", "├", "┤"}},
    {"double", FRAME_DOUBLE, {"╔", "╗", "╚", "╝", "═", "═", "║", "║", "╠", "╣"}},
    {"block", FRAME_BLOCK, {"█", "█", "█", "█", "▀", "▄", "█", "█", "█", "█"}},
    {"blank", FRAME_BLANK, {" ", " ", " ", " ", " ", " ", " ", " ", " ", " "}},
};

// Indexes into FrameCase::glyph, so the order here must match the order of the strings in
// frame_cases.
enum { TL, TR, BL, BR, TOP, BOTTOM, LEFT, RIGHT, LEFT_TEE, RIGHT_TEE };

class Frames : public ScreenTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(Frames, BoxHasCornersEdgesAndFillInTheirAttributes) {
    const FrameCase& f = GetParam();
    // After this call the tests expect index n to show as attribute 32 + n, so 33, 34 and 35
    // reveal which index was selected for a cell.
    number_attribute_table();
    memory_fill_buffer('?', 0x42);
    // Columns 5 to 12 and rows 3 to 7 give 8 by 5 cells, the 40 counted below. Index 1 is for the
    // frame and index 2 for the fill.
    draw_box(5, 3, 12, 7, f.set, 1, 2, '.');

    const char* const* g = f.glyph;
    EXPECT_EQ(memory_text(3, 5, 8), g[TL] + repeat(g[TOP], 6) + g[TR]);
    for (int row = 4; row <= 6; ++row) EXPECT_EQ(memory_text(row, 5, 8), g[LEFT] + repeat(".", 6) + g[RIGHT]);
    EXPECT_EQ(memory_text(7, 5, 8), g[BL] + repeat(g[BOTTOM], 6) + g[BR]);

    for (int row = 3; row <= 7; ++row)
        for (int column = 5; column <= 12; ++column) {
            bool inside = row > 3 && row < 7 && column > 5 && column < 12;
            EXPECT_EQ(memory_attr(row, column), inside ? 34 : 33) << row << "," << column;
        }
    EXPECT_EQ(memory_counts().cells, 40);  // nothing outside the box
    EXPECT_EQ(video_state.cur_index, 1);   // the frame attribute stays selected
}

TEST_P(Frames, DividerUsesTeesAndTheChosenEdgeInTheCurrentAttribute) {
    const FrameCase& f = GetParam();
    number_attribute_table();
    select_attribute(3);
    // The last argument picks the horizontal edge: 0 gives the bottom glyph and 0xFF the top one.
    // No attribute is passed, so both rows keep index 3, which is 35. Two rows of 8 cells make the
    // 16 writes.
    draw_divider(5, 9, 12, f.set, 0);
    draw_divider(5, 10, 12, f.set, 0xFF);
    const char* const* g = f.glyph;
    EXPECT_EQ(memory_text(9, 5, 8), g[LEFT_TEE] + repeat(g[BOTTOM], 6) + g[RIGHT_TEE]);
    EXPECT_EQ(memory_text(10, 5, 8), g[LEFT_TEE] + repeat(g[TOP], 6) + g[RIGHT_TEE]);
    EXPECT_EQ(memory_attr(9, 5), 35);
    EXPECT_EQ(memory_attr(10, 8), 35);
    EXPECT_EQ(memory_counts().cells, 16);
}

INSTANTIATE_TEST_SUITE_P(Sets, Frames, ::testing::ValuesIn(frame_cases), case_name<FrameCase>);

using Box = ScreenTest;

TEST_F(Box, AlmostFullScreenBoxPaintsRows1To24) {
    memory_fill_buffer('?', 0x42);
    draw_box(1, 1, 80, 24, FRAME_SINGLE, 1, 1, 0x20);
    EXPECT_EQ(memory_row_text(1), "┌" + repeat("─", 78) + "┐");
    for (int row = 2; row <= 23; ++row) EXPECT_EQ(memory_row_text(row), "│" + repeat(" ", 78) + "│") << row;
    EXPECT_EQ(memory_row_text(24), "└" + repeat("─", 78) + "┘");
    for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 80; ++column) ASSERT_EQ(memory_attr(row, column), 0x03);
    EXPECT_EQ(memory_row_text(25), repeat("?", 80));
}

TEST_F(Box, NarrowBoxIsCornersAndSidesOnly) {
    memory_fill_buffer('?', 0x42);
    // Right is left + 1, so the horizontal run between the corners has length 0 and must not
    // underflow into a long one. The texts start one column early and end one late, to show that
    // both neighbours keep their '?'.
    draw_box(10, 2, 11, 5, FRAME_SINGLE, 0, 1, 'x');
    EXPECT_EQ(memory_text(2, 9, 4), "?┌┐?");
    EXPECT_EQ(memory_text(3, 9, 4), "?││?");
    EXPECT_EQ(memory_text(4, 9, 4), "?││?");
    EXPECT_EQ(memory_text(5, 9, 4), "?└┘?");
}

TEST_F(Box, TwoRowBoxIsThePlainFrame) {
    memory_fill_buffer('?', 0x42);
    // Bottom is top + 1, so no row is left for the fill character 'x' to show in.
    draw_box(3, 8, 7, 9, FRAME_DOUBLE, 0, 1, 'x');
    EXPECT_EQ(memory_text(8, 3, 5), "╔═══╗");
    EXPECT_EQ(memory_text(9, 3, 5), "╚═══╝");
    EXPECT_EQ(memory_row_text(10), repeat("?", 80));
    EXPECT_EQ(memory_attr(9, 4), 0x0E);  // the fill was drawn over in the frame attribute
}

TEST_F(Box, NoFillKeepsTheInsideAsItWas) {
    memory_fill_buffer('?', 0x42);
    select_attribute(2);
    // Fill character 0 means no fill. Index 2 was selected before the call and index 3 is the fill
    // attribute, so ending on 0 shows that only the frame attribute was selected.
    draw_box(2, 2, 6, 5, FRAME_SINGLE, 0, 3, 0);
    for (int row = 3; row <= 4; ++row)
        for (int column = 3; column <= 5; ++column) {
            EXPECT_EQ(memory_char(row, column), '?');
            EXPECT_EQ(memory_attr(row, column), 0x42);
        }
    EXPECT_EQ(video_state.cur_index, 0);  // the fill attribute was never selected
}

TEST_F(Box, BelowTheLastRowIsCutOffNotWrapped) {
    memory_fill_buffer('?', 0x42);
    // Rows 26 and 27 do not exist. Row 25 therefore shows a middle row with its sides and no
    // bottom edge, and the untouched row 1 rules out a wrap to the top.
    draw_box(1, 24, 10, 27, FRAME_SINGLE, 0, 0, ' ');
    EXPECT_EQ(memory_text(24, 1, 10), "┌────────┐");
    EXPECT_EQ(memory_text(25, 1, 10), "│        │");
    EXPECT_EQ(memory_row_text(1), repeat("?", 80));
    EXPECT_EQ(memory_counts().dropped, 0);
}

TEST_F(Box, UnknownFrameSetDrawsNothing) {
    // Both 0 and 5 name no frame set, and the box and the divider must each refuse them before the
    // first write.
    draw_box(2, 2, 6, 5, 0, 0, 1, 'x');
    draw_box(2, 2, 6, 5, 5, 0, 1, 'x');
    draw_divider(2, 3, 6, 0, 0);
    draw_divider(2, 3, 6, 5, 0);
    EXPECT_TRUE(memory_writes().empty());
}

using Blanking = ScreenTest;

TEST_F(Blanking, ClearScreenReturnsToTheTopLeft) {
    select_attribute(2);
    set_position(12, 40);
    // The cursor is made visible so that the move home reaches the BIOS. The log is cleared next,
    // which leaves only the calls made by clear_screen itself.
    show_cursor();
    memory_clear_bios_log();
    clear_screen();
    EXPECT_EQ(memory_counts().cells, 2000);
    EXPECT_EQ(memory_attr(25, 80), 0x70);
    EXPECT_EQ(memory_char(25, 80), ' ');
    EXPECT_EQ(video_state.out_offset, 0);
    EXPECT_EQ(memory_bios_log(), (std::vector<std::string>{"cursor_position(0,0,0)"}));
}

TEST_F(Blanking, BlankScreenUsesIndexZero) {
    memory_fill_buffer('?', 0x42);
    select_attribute(2);
    // Unlike clear_screen, which keeps the selected index 2 and its 0x70, this switches to index
    // 0, so the blanks come out in 0x0E.
    blank_screen();
    EXPECT_EQ(video_state.cur_index, 0);
    EXPECT_EQ(memory_row_text(1), repeat(" ", 80));
    EXPECT_EQ(memory_attr(1, 1), 0x0E);
    EXPECT_EQ(memory_attr(25, 80), 0x0E);
    EXPECT_EQ(get_position().row, 1);
    EXPECT_EQ(get_position().column, 1);
}

struct RowEndCase {
    const char* name;
    RowColumn at;
    uint16_t cells;
};

void PrintTo(const RowEndCase& c, std::ostream* out) { *out << c.name; }

class ClearToEndOfRow : public ScreenTest, public ::testing::WithParamInterface<RowEndCase> {};

// The number of cells is 80 - column + 1, so column 41 gives 40 and column 80 still gives 1. The
// position must not advance with the blanks.
TEST_P(ClearToEndOfRow, BlanksToColumn80AndStays) {
    const RowEndCase& c = GetParam();
    set_position(c.at.row, c.at.column);
    clear_to_end_of_row();
    EXPECT_EQ(written_offsets(), offset_range(offset_of(c.at), c.cells));
    EXPECT_EQ(video_state.out_offset, offset_of(c.at));
}

INSTANTIATE_TEST_SUITE_P(Columns, ClearToEndOfRow,
                         ::testing::Values(RowEndCase{"column_80", {3, 80}, 1},
                                           RowEndCase{"column_1", {3, 1}, 80},
                                           RowEndCase{"last_row_middle", {25, 41}, 40}),
                         case_name<RowEndCase>);

TEST_F(Blanking, PutBlanksWritesCountCellsAndStays) {
    set_position(3, 3);
    put_blanks(5);
    EXPECT_EQ(written_offsets(), offset_range(offset_of(3, 3), 5));
    EXPECT_EQ(video_state.out_offset, offset_of(3, 3));
}

}  // namespace
