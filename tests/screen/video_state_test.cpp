/*
 * Checks the state behind the screen layer: its start values, what screen_init makes of each BIOS
 * mode, and how the snow, attribute, position and cursor calls change it. Attributes are looked up
 * once, at selection, and kept in cur_attr for later output; positions are kept as one byte offset
 * into the buffer. The memory host logs BIOS calls, so the tests can check both their order and
 * their absence. Most tests use the fixture, which runs screen_init and hides the cursor first,
 * while the start-value and screen_init tests prepare the state themselves.
 */
#include <string>
#include <vector>

#include "screen/output.h"
#include "screen_fixture.h"

namespace {

TEST(VideoStateStart, FieldsAndAttributeTableHoldTheirStartValues) {
    memory_host_reset(3);
    // Two values are spoiled first, so the checks below show that the reset really rewrites both
    // the fields and the table.
    video_state.out_offset = 1234;
    attribute_table[5] = 0x55;
    video_state_reset();

    const VideoState& v = video_state;
    EXPECT_EQ(v.snow_wait, 0xFF);
    EXPECT_EQ(v.snow_wanted, 0xFF);
    EXPECT_EQ(v.out_offset, 0);
    EXPECT_EQ(v.buffer_segment, 0xB000);
    EXPECT_EQ(v.start_mode, 0xFF);
    EXPECT_EQ(v.cursor_shape_on, 0x000D);
    EXPECT_EQ(v.cursor_shape_off, 0x200D);
    EXPECT_EQ(v.cursor_follows, 0xFF);
    EXPECT_EQ(v.active_mode, 3);
    EXPECT_EQ(v.cursor_page, 0);
    // This start value is not the result of a lookup: half, base and index are all 0, and entry 0
    // of the table holds 0x0F.
    EXPECT_EQ(v.cur_attr, 0x0E);
    EXPECT_EQ(v.is_colour, 0x00);
    EXPECT_EQ(v.attr_half, 0);
    EXPECT_EQ(v.cur_index, 0);
    EXPECT_EQ(v.attr_base, 0);

    const uint8_t mono[4] = {0x0F, 0x07, 0x70, 0x8F};
    const uint8_t colour[4] = {0x0E, 0x03, 0x70, 0x8E};
    for (int i = 0; i < 64; ++i) {
        // Entries 32 to 59 repeat the colour group and all others the mono group, including the
        // last four. Entry 33 is colour[1], 0x03, while entry 61 is mono[1], 0x07.
        uint8_t expected = (i < 32 || i >= 60) ? mono[i % 4] : colour[i % 4];
        EXPECT_EQ(attribute_table[i], expected) << "entry " << i;
    }
}

struct InitCase {
    uint8_t start_mode;
    uint16_t segment;
    uint8_t is_colour;
    uint8_t active_mode;
    uint8_t attr_half;
    uint8_t snow_wait;
    std::vector<std::string> bios;
};

void PrintTo(const InitCase& c, std::ostream* out) { *out << "mode " << int(c.start_mode); }

class ScreenInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(ScreenInit, SetsUpTheAdapterFromTheStartMode) {
    const InitCase& c = GetParam();
    // fresh_run is used instead of the fixture's start, which would call screen_init itself and
    // then clear the BIOS log that this test compares.
    fresh_run(c.start_mode);
    // screen_init leaves position, cursor, attribute and table alone.
    video_state.out_offset = 1234;
    video_state.cur_attr = 0x42;
    video_state.cur_index = 2;
    attribute_table[0] = 0x99;

    screen_init();

    EXPECT_EQ(video_state.start_mode, c.start_mode);
    EXPECT_EQ(video_state.buffer_segment, c.segment);
    EXPECT_EQ(video_state.is_colour, c.is_colour);
    EXPECT_EQ(video_state.active_mode, c.active_mode);
    EXPECT_EQ(video_state.attr_half, c.attr_half);
    EXPECT_EQ(video_state.snow_wait, c.snow_wait);
    // The whole log is compared, so an extra mode set or a changed order fails as well as a
    // missing call.
    EXPECT_EQ(memory_bios_log(), c.bios);
    EXPECT_EQ(memory_video().mode, c.active_mode);
    EXPECT_EQ(memory_video().page, 0);

    EXPECT_EQ(video_state.out_offset, 1234);
    EXPECT_EQ(video_state.cur_attr, 0x42);
    EXPECT_EQ(video_state.cur_index, 2);
    EXPECT_EQ(video_state.cursor_follows, 0xFF);
    EXPECT_EQ(attribute_table[0], 0x99);
}

const std::vector<std::string> keep_mode = {"get_mode", "select_page(0)"};
const std::vector<std::string> to_mode_3 = {"get_mode", "set_mode(3)", "select_page(0)"};

// Modes 2, 3 and 7 are kept; the others tried here are switched to 3, while start_mode still
// records what the BIOS reported. For 0x13 that leaves start_mode 0x13 and active_mode 3. Only
// mode 7 uses segment 0xB000 and the lower table half; the rest get 0xB800 and half 32.
INSTANTIATE_TEST_SUITE_P(Modes, ScreenInit,
                         ::testing::Values(InitCase{7, 0xB000, 0x00, 7, 0, 0x00, keep_mode},
                                           InitCase{2, 0xB800, 0xFF, 2, 32, 0xFF, keep_mode},
                                           InitCase{3, 0xB800, 0xFF, 3, 32, 0xFF, keep_mode},
                                           InitCase{0, 0xB800, 0xFF, 3, 32, 0xFF, to_mode_3},
                                           InitCase{1, 0xB800, 0xFF, 3, 32, 0xFF, to_mode_3},
                                           InitCase{4, 0xB800, 0xFF, 3, 32, 0xFF, to_mode_3},
                                           InitCase{0x13, 0xB800, 0xFF, 3, 32, 0xFF, to_mode_3}));

using SnowCheck = ScreenTest;

// The request is stored in snow_wanted as 0xFF or 0x00 even here, but snow_wait, the value in
// force, stays 0.
TEST_F(SnowCheck, MonochromeRemembersTheRequestButNeverWaits) {
    start(7, false);
    set_snow_check(true);
    EXPECT_EQ(video_state.snow_wait, 0x00);
    EXPECT_EQ(get_snow_state().snow_wanted, 0xFF);
    EXPECT_EQ(get_snow_state().is_colour, 0x00);
    set_snow_check(false);
    EXPECT_EQ(get_snow_state().snow_wanted, 0x00);
}

TEST_F(SnowCheck, ColourPutsTheRequestInForce) {
    start(2, true);
    EXPECT_EQ(video_state.snow_wait, 0xFF);
    set_snow_check(false);
    EXPECT_EQ(video_state.snow_wait, 0x00);
    EXPECT_EQ(get_snow_state().snow_wanted, 0x00);
    EXPECT_EQ(get_snow_state().is_colour, 0xFF);
    set_snow_check(true);
    EXPECT_EQ(video_state.snow_wait, 0xFF);
}

struct AttributeCase {
    uint8_t mode;
    uint8_t base;
    uint8_t index;
    uint8_t entry;
};

void PrintTo(const AttributeCase& c, std::ostream* out) {
    *out << "mode " << int(c.mode) << " base " << int(c.base) << " index " << int(c.index);
}

class AttributeSelection : public ScreenTest, public ::testing::WithParamInterface<AttributeCase> {};

// The table is numbered after start, because start resets it. From then on cur_attr equals the
// entry's own number: mode 3, base 4, index 2 gives 32 + 4 + 2 = 38, and mode 7 gives 6. cur_index
// keeps the bare index, without half or base.
TEST_P(AttributeSelection, LooksUpHalfPlusBasePlusIndex) {
    const AttributeCase& c = GetParam();
    start(c.mode, false);
    number_attribute_table();
    set_attribute_base(c.base);
    select_attribute(c.index);
    EXPECT_EQ(video_state.cur_attr, c.entry);
    EXPECT_EQ(video_state.cur_index, c.index);
}

INSTANTIATE_TEST_SUITE_P(HalvesAndBases, AttributeSelection,
                         ::testing::Values(AttributeCase{3, 0, 0, 32}, AttributeCase{3, 4, 2, 38},
                                           AttributeCase{2, 0, 7, 39}, AttributeCase{3, 28, 3, 63},
                                           AttributeCase{7, 0, 0, 0}, AttributeCase{7, 4, 2, 6},
                                           AttributeCase{7, 0, 31, 31}));

using Attributes = ScreenTest;

// The returned index is the one passed in earlier, not the table entry, so a caller can hand it
// back to restore the selection under the same base.
TEST_F(Attributes, SelectionReturnsThePreviousIndex) {
    set_attribute_base(4);
    EXPECT_EQ(select_attribute(2), 0);
    EXPECT_EQ(video_state.cur_attr, 0x70);  // entry 38 of the colour half
    EXPECT_EQ(select_attribute(0), 2);
}

TEST_F(Attributes, BaseAndTableChangesWaitForTheNextSelection) {
    select_attribute(1);  // 0x03
    EXPECT_EQ(set_attribute_base(4), 0);
    attribute_table[33] = 0x5A;
    set_position(1, 1);
    put_char('x');
    EXPECT_EQ(memory_attr(1, 1), 0x03);
    // Back at base 0, index 1 means entry 33 again, the one changed above; under base 4 it would
    // read entry 37.
    EXPECT_EQ(set_attribute_base(0), 4);
    select_attribute(1);
    EXPECT_EQ(video_state.cur_attr, 0x5A);
}

struct PositionCase {
    uint8_t row, column;
    uint16_t offset;
    uint8_t back_row, back_column;  // what get_position reads back
};

void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << "row " << int(c.row) << " column " << int(c.column);
}

class Positions : public ScreenTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(Positions, OffsetAndReadBack) {
    const PositionCase& c = GetParam();
    set_position(c.row, c.column);
    EXPECT_EQ(video_state.out_offset, c.offset);
    Position p = get_position();
    EXPECT_EQ(p.row, c.back_row);
    EXPECT_EQ(p.column, c.back_column);
}

// The offset is ((row - 1) * 80 + column - 1) * 2 in 16 bits, with no clamping. Row 1, column 255
// is cell 254, or 3 * 80 + 14, and reads back as row 4, column 15. Row 0, column 1 gives -160,
// stored as 0xFF60: cell 32688 lies in row 409, which an 8-bit row returns as 153, at column 49.
INSTANTIATE_TEST_SUITE_P(Edges, Positions,
                         ::testing::Values(PositionCase{1, 1, 0, 1, 1}, PositionCase{1, 80, 158, 1, 80},
                                           PositionCase{2, 1, 160, 2, 1}, PositionCase{25, 80, 3998, 25, 80},
                                           PositionCase{26, 1, 4000, 26, 1},
                                           // columns past 80 run on into the next rows
                                           PositionCase{1, 81, 160, 2, 1},
                                           PositionCase{24, 160, 3998, 25, 80},
                                           PositionCase{1, 255, 508, 4, 15},
                                           // row 0 wraps below zero: a huge, off-screen offset
                                           PositionCase{0, 1, 0xFF60, 153, 49}));

using Cursor = ScreenTest;

// The fixture has already hidden the cursor, so output moves out_offset without a single BIOS
// call.
TEST_F(Cursor, HiddenCursorIsNotMovedByPositioning) {
    set_position(5, 10);
    put_char('a');
    put_string("bc");
    EXPECT_TRUE(memory_bios_log().empty());
}

// BIOS coordinates count from 0, so row 5, column 10 is logged as 4,9. show_cursor places the
// cursor before giving it its shape, and even an empty string places it once more.
TEST_F(Cursor, ShownCursorFollowsEveryMove) {
    set_position(5, 10);
    show_cursor();
    EXPECT_EQ(memory_bios_log(),
              (std::vector<std::string>{"cursor_position(0,4,9)", "cursor_shape(0x000D)"}));
    memory_clear_bios_log();
    set_position(25, 80);
    put_char('z');  // the last cell; the cursor then stands past the screen
    put_string("");
    EXPECT_EQ(memory_bios_log(),
              (std::vector<std::string>{"cursor_position(0,24,79)", "cursor_position(0,25,0)",
                                        "cursor_position(0,25,0)"}));
}

TEST_F(Cursor, HideSetsTheShapeAndLeavesThePosition) {
    set_position(3, 4);
    show_cursor();
    memory_clear_bios_log();
    hide_cursor();
    EXPECT_EQ(memory_bios_log(), (std::vector<std::string>{"cursor_shape(0x200D)"}));
    EXPECT_EQ(video_state.cursor_follows, 0x00);
    EXPECT_EQ(memory_video().cursor_row, 2);
    EXPECT_EQ(memory_video().cursor_column, 3);
}

// This works while the cursor is hidden: set_position logs nothing, and place_cursor sends one
// position call and no shape.
TEST_F(Cursor, PlaceCursorMovesToTheOutputPositionOnly) {
    set_position(12, 40);
    place_cursor();
    EXPECT_EQ(memory_bios_log(), (std::vector<std::string>{"cursor_position(0,11,39)"}));
}

}  // namespace
