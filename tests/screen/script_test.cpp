/*
 * Runs byte scripts through run_script on the memory host and checks three results: whether the
 * script succeeded, where reading stopped, and which cells and position it left behind. Each
 * Script and Opcodes test starts from the fixture's mode 3 screen with its write log cleared, so
 * the logged offsets belong to that script. The opcode table covers moves, runs and text, while
 * single tests compare boxes, dividers and the two built-in scripts with exact screen contents.
 */
#include <string>
#include <vector>

#include "screen/output.h"
#include "screen/script.h"
#include "screen_fixture.h"

namespace {

using Script = ScreenTest;

// The end byte is itself consumed, so next is s + 1, and the 0x41 behind it is neither read as an
// opcode nor drawn.
TEST_F(Script, EndAloneDrawsNothingAndSucceeds) {
    const uint8_t s[] = {OP_END, 0x41};
    ScriptResult r = run_script(s);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.next, s + 1);
    EXPECT_TRUE(memory_writes().empty());
}

// The letters fill columns 5 to 7 of row 3 and leave the position at column 8. Attribute index 2
// lands on table entry 32 + 2 = 34 in colour mode, which holds 0x70.
TEST_F(Script, TextAndCharAdvanceInTheCurrentAttribute) {
    const uint8_t s[] = {OP_MOVE + 3, 5, OP_ATTRIBUTE + 2, OP_TEXT, 'a', 'b', 0, OP_CHAR, 'c', OP_END};
    ScriptResult r = run_script(s);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.next, s + sizeof s);
    EXPECT_EQ(memory_text(3, 5, 3), "abc");
    EXPECT_EQ(memory_attr(3, 7), 0x70);
    EXPECT_EQ(get_position().row, 3);
    EXPECT_EQ(get_position().column, 8);
}

// A script run from a start position: the cells it writes and where it leaves the position.
struct OpcodeCase {
    const char* name;
    std::vector<uint8_t> script;  // OP_END is added
    RowColumn at;
    // With cells at 0 this is only a filler, since offset_range then returns an empty list
    // whatever the first cell.
    RowColumn first;  // first cell written
    uint16_t cells;   // contiguous from first
    RowColumn end;
};

void PrintTo(const OpcodeCase& c, std::ostream* out) { *out << c.name; }

class Opcodes : public ScreenTest, public ::testing::WithParamInterface<OpcodeCase> {};

// Comparing next with the end of the whole vector proves the operand count: an opcode that took
// one byte too few or too many would stop elsewhere or misread OP_END.
TEST_P(Opcodes, WriteTheirCellsAndConsumeTheirOperands) {
    const OpcodeCase& c = GetParam();
    std::vector<uint8_t> s = c.script;
    s.push_back(OP_END);
    set_position(c.at.row, c.at.column);
    ScriptResult r = run_script(s.data());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.next, s.data() + s.size());
    EXPECT_EQ(written_offsets(), offset_range(offset_of(c.first), c.cells));
    EXPECT_EQ(get_position().row, c.end.row);
    EXPECT_EQ(get_position().column, c.end.column);
}

// A move byte is 0x40 plus the row, so 0x59 goes to row 25; a run byte is 0x80 plus the count, so
// 0xD0 writes 80 cells and leaves the position alone. From row 25, column 2, those 80 cells would
// end one past the screen, and the whole run is dropped. OP_RUN_ADVANCE does move: 3 cells from
// row 2, column 78 reach column 80, so "end" continues at row 3, column 1.
INSTANTIATE_TEST_SUITE_P(
    Classes, Opcodes,
    ::testing::Values(
        OpcodeCase{"run_of_zero", {0x80, 'x'}, {5, 5}, {1, 1}, 0, {5, 5}},
        OpcodeCase{"run_of_127_stays", {0xFF, '='}, {1, 1}, {1, 1}, 127, {1, 1}},
        OpcodeCase{"move_then_run_fills_row_25", {0x59, 0x01, 0xD0, 0x20}, {1, 1}, {25, 1}, 80, {25, 1}},
        OpcodeCase{"run_past_the_last_cell_is_dropped", {0x59, 0x02, 0xD0, 0x20}, {1, 1}, {1, 1}, 0, {25, 2}},
        OpcodeCase{"move_to_row_63_is_off_screen", {0x7F, 0x01, OP_CHAR, 'x'}, {1, 1}, {1, 1}, 0, {63, 1}},
        OpcodeCase{
            "move_to_row_0_is_off_screen", {0x40, 0x01, OP_TEXT, 'a', 'b', 0}, {9, 9}, {1, 1}, 0, {153, 49}},
        OpcodeCase{"attribute_does_not_move", {0x23}, {4, 4}, {1, 1}, 0, {4, 4}},
        OpcodeCase{"run_advance_of_zero", {OP_RUN_ADVANCE, 0, 'x'}, {5, 5}, {1, 1}, 0, {5, 5}},
        OpcodeCase{"run_advance_a_whole_row", {OP_RUN_ADVANCE, 0x50, 0x20}, {17, 1}, {17, 1}, 80, {18, 1}},
        OpcodeCase{"run_advance_carries_onto_the_next_row",
                   {OP_RUN_ADVANCE, 0x50, 0x20},
                   {15, 77},
                   {15, 77},
                   80,
                   {16, 77}},
        OpcodeCase{"run_advance_then_text_runs_on",
                   {OP_RUN_ADVANCE, 3, '.', OP_TEXT, 'e', 'n', 'd', 0},
                   {2, 78},
                   {2, 78},
                   6,
                   {3, 4}}),
    case_name<OpcodeCase>);

TEST_F(Script, AttributeOpcodeSelectsWithinTheGroupBase) {
    number_attribute_table();
    const uint8_t s[] = {0x24, OP_END};
    run_script(s);
    EXPECT_EQ(video_state.cur_attr, 36);  // colour half + 4
    set_attribute_base(4);
    run_script(s);
    EXPECT_EQ(video_state.cur_attr, 40);
    // The base must return to 0 first: 32 + 0 + 31 is 63, the last table entry, while base 4 would
    // reach 67.
    set_attribute_base(0);
    const uint8_t highest[] = {0x3F, OP_END};
    run_script(highest);
    EXPECT_EQ(video_state.cur_index, 31);
    EXPECT_EQ(video_state.cur_attr, 63);
}

TEST_F(Script, InvalidOpcodeStopsAfterWhatWasDrawn) {
    for (uint8_t op = 0x06; op <= 0x1F; ++op) {
        // A new start for each value keeps the cell count at this script's own two letters.
        start(3, false);
        const uint8_t s[] = {OP_TEXT, 'A', 'B', 0, op, OP_CHAR, 'Z', OP_END};
        ScriptResult r = run_script(s);
        EXPECT_FALSE(r.ok) << int(op);
        // The bad opcode sits at index 4 and is consumed, so next points just behind it and the
        // 'Z' is never drawn.
        EXPECT_EQ(r.next, s + 5) << int(op);
        EXPECT_EQ(memory_counts().cells, 2) << int(op);
        EXPECT_EQ(memory_text(1, 1, 3), "AB ") << int(op);
    }
}

TEST_F(Script, BoxOperandsMapOntoDrawBox) {
    // left, top, right, bottom, frame attribute, fill attribute, fill character, frame set
    const uint8_t s[] = {OP_BOX, 3, 2, 10, 6, 1, 2, 'x', FRAME_DOUBLE, OP_END};
    ScriptResult r = run_script(s);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.next, s + sizeof s);
    EXPECT_EQ(memory_char(2, 3), 0xC9);
    EXPECT_EQ(memory_attr(2, 3), 0x03);
    EXPECT_EQ(memory_char(6, 10), 0xBC);
    EXPECT_EQ(memory_char(3, 4), 'x');
    EXPECT_EQ(memory_attr(3, 4), 0x70);
    // The dump has to be taken before start wipes the screen for the direct draw_box call, whose
    // frame set comes before the attributes instead of last.
    std::string by_script = memory_screen_dump(true);

    start(3, false);
    draw_box(3, 2, 10, 6, FRAME_DOUBLE, 1, 2, 'x');
    EXPECT_EQ(by_script, memory_screen_dump(true));
}

TEST_F(Script, DividerFourthByteChoosesTheEdge) {
    // left, row, right, edge choice, frame set
    const uint8_t s[] = {OP_DIVIDER, 2, 5, 9, 1, FRAME_BLOCK, OP_DIVIDER, 2, 6, 9, 0, FRAME_BLOCK, OP_END};
    ScriptResult r = run_script(s);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.next, s + sizeof s);
    EXPECT_EQ(memory_text(5, 2, 8), "█▀▀▀▀▀▀█");
    EXPECT_EQ(memory_text(6, 2, 8), "█▄▄▄▄▄▄█");
}

TEST(BuiltInScripts, StatusLineIsByteForByte) {
    std::string text = " ARROWS point to an item     ENTER selects an item       F1 help     ESC cancel";
    ASSERT_EQ(text.size(), 79u);
    std::vector<uint8_t> expected = {0x21, 0x58, 0x01, 0xD0, 0xC4, 0x59, 0x01, 0x01};
    expected.insert(expected.end(), text.begin(), text.end());
    // The first zero ends the text, the second ends the script.
    expected.push_back(0x00);
    expected.push_back(0x00);
    EXPECT_EQ(std::vector<uint8_t>(status_line_script, status_line_script + expected.size()), expected);
}

TEST_F(Script, StatusLineDrawsRows24And25UpToColumn79) {
    // Filling with '?' makes cells the script leaves alone recognisable, such as row 23 and the
    // last cell of row 25.
    memory_fill_buffer('?', 0x42);
    ScriptResult r = run_script(status_line_script);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(memory_row_text(24), repeat("─", 80));
    EXPECT_EQ(memory_text(25, 1, 79),
              " ARROWS point to an item     ENTER selects an item       F1 help     ESC cancel");
    EXPECT_EQ(memory_char(25, 80), '?');  // left for clear_to_end_of_row
    EXPECT_EQ(memory_attr(24, 1), 0x03);
    EXPECT_EQ(memory_attr(25, 79), 0x03);
    EXPECT_EQ(memory_text(23, 1, 80), std::string(80, '?'));
}

TEST_F(Script, BannerStaysInItsFrameAndInTheCurrentAttribute) {
    memory_fill_buffer('?', 0x42);
    select_attribute(2);
    ScriptResult r = run_script(banner_script);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(video_state.cur_index, 2);  // selects nothing itself

    // The expected order is row by row, 31 cells from column 50 to 80, which makes 186 writes. The
    // '?' fill above must not appear in the write log for this to match.
    std::vector<uint16_t> frame;
    for (uint8_t row = 1; row <= 6; ++row) {
        std::vector<uint16_t> part = offset_range(offset_of(row, 50), 31);
        frame.insert(frame.end(), part.begin(), part.end());
    }
    EXPECT_EQ(written_offsets(), frame);

    EXPECT_EQ(memory_text(1, 50, 31), std::string(31, ' '));
    EXPECT_EQ(memory_text(6, 75, 6), "(tm)  ");
    int blocks = 0;
    for (int row = 2; row <= 6; ++row)
        for (int column = 50; column <= (row == 6 ? 74 : 80); ++column) {
            uint8_t c = memory_char(row, column);
            EXPECT_TRUE(c == 0xDB || c == 0xDF || c == 0xDC || c == 0x20) << row << "," << column;
            blocks += c != 0x20;
        }
    // Spaces pass the glyph check too, so this count keeps a blank banner from passing.
    EXPECT_GT(blocks, 20);
    for (int row = 1; row <= 6; ++row)
        for (int column = 50; column <= 80; ++column) EXPECT_EQ(memory_attr(row, column), 0x70);
    EXPECT_EQ(get_position().row, 7);  // just past row 6, column 80
    EXPECT_EQ(get_position().column, 1);
}

}  // namespace
