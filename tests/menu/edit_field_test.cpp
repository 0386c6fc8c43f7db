// The one-line field: append, Backspace, Enter, everything else ignored.
#include <cstring>
#include <string>
#include <vector>

#include "menu_screen.h"
#include "tests/support/keys.h"

namespace {

// Runs edit_field on the in-memory screen with a queued list of keys, then checks the caller's
// buffer, the screen cells, the cursor and the attributes. The buffer is both input and output:
// its starting text is drawn and then changed in place until Enter ends the call. Rows and columns
// passed in count from 1, while the recorded cursor position counts from 0.
class EditField : public MenuScreen {};

TEST_F(EditField, Keys) {
    struct Case {
        const char* what;
        const char* start;
        // Limits appending only, so a longer starting text is kept. It is signed so that a row can
        // pass -1, which must act like 0.
        int16_t max_length;
        std::vector<uint16_t> keys;
        const char* result;
        const char* screen;  // row 24 from column 7
    };
    // In the over-long row, ten characters exceed the limit of 6, so X is refused; two Backspaces
    // leave eight, still too many for Y. Columns 15 and 16 are then blank.
    const Case cases[] = {
        {"enter first keeps the text", "C:\\PELKO", 50, {KEY_ENTER}, "C:\\PELKO", "C:\\PELKO "},
        {"typed characters are appended",
         "C:\\PELKO",
         50,
         {typed('\\'), typed('T'), typed('O'), typed('O'), typed('L'), KEY_ENTER},
         "C:\\PELKO\\TOOL",
         "C:\\PELKO\\TOOL "},
        {"backspace past the start",
         "AB",
         50,
         {KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, KEY_ENTER},
         "",
         "   "},
        {"limit reached",
         "55",
         6,
         {typed('1'), typed('2'), typed('3'), typed('4'), typed('5'), KEY_ENTER},
         "551234",
         "551234 "},
        {"space refused, high characters taken",
         "C:",
         50,
         {KEY_SPACE, 0x0082, 0x00FF, typed('X'), KEY_ENTER},
         "C:\x82\xFFX",
         "C:\x82\xFFX "},
        {"over-long start: shown whole, only shortened",
         "1234567890",
         6,
         {typed('X'), KEY_BACKSPACE, KEY_BACKSPACE, typed('Y'), KEY_ENTER},
         "12345678",
         "12345678   "},
        {"control and extended keys ignored",
         "AB",
         50,
         {KEY_ESC, KEY_TAB, KEY_LEFT, KEY_F1, KEY_SHIFT_TAB, KEY_CTRL_ENTER, KEY_ENTER},
         "AB",
         "AB "},
        {"empty start", "", 50, {typed('A'), KEY_ENTER}, "A", "A "},
        {"no room at all", "", 0, {typed('A'), KEY_ENTER}, "", " "},
        {"negative limit", "", -1, {typed('A'), KEY_ENTER}, "", " "},
    };
    for (const Case& c : cases) {
        // All cases share one test body, so the fixture is set up again before each one.
        SetUp();
        // Room for the largest limit, 50, plus a NUL. The zero fill matters because the memcpy
        // below leaves the terminator out.
        uint8_t buffer[51] = {};
        std::memcpy(buffer, c.start, std::strlen(c.start));
        ASSERT_TRUE(with_keys(c.keys, [&] { edit_field(24, 7, buffer, c.max_length); })) << c.what;
        EXPECT_STREQ(reinterpret_cast<const char*>(buffer), c.result) << c.what;
        EXPECT_EQ(screen_text(24, 7, static_cast<int>(std::strlen(c.screen))), c.screen) << c.what;
        // The cell just left of the field must stay blank, even after more Backspaces than there
        // are characters.
        EXPECT_EQ(memory_char(24, 6), ' ') << c.what;
        // The cursor stands after the text and is hidden again at the end.
        EXPECT_EQ(memory_video().cursor_row, 23) << c.what;
        EXPECT_EQ(memory_video().cursor_column, 6 + std::strlen(c.result)) << c.what;
        EXPECT_EQ(memory_video().cursor_shape, CURSOR_SHAPE_OFF) << c.what;
        // Ignored keys must be consumed too, leaving none queued after Enter.
        EXPECT_EQ(memory_keys_pending(), 0u) << c.what;
    }
}

// The starting text shown, the cursor shown after it, and nothing written by ignored keys.
TEST_F(EditField, ShowsTheCursorWhileEditing) {
    uint8_t buffer[51] = "C:\\PELKO";
    ASSERT_TRUE(with_keys({KEY_ESC, KEY_RIGHT, KEY_ENTER}, [&] { edit_field(24, 7, buffer, 50); }));
    const std::vector<std::string> log = memory_bios_log();
    ASSERT_GE(log.size(), 2u);
    // These are the last two calls, so the cursor was placed before it was shown, and the ignored
    // keys logged nothing in between.
    EXPECT_EQ(log[log.size() - 2], "cursor_shape(0x000D)");
    EXPECT_EQ(log.back(), "cursor_shape(0x200D)");
    bool placed = false;
    // Column 7 plus eight characters is column 15, or 14 counted from 0.
    for (const std::string& call : log) placed = placed || call == "cursor_position(0,23,14)";
    EXPECT_TRUE(placed);
    EXPECT_EQ(memory_counts().cells, 8);  // the starting text only
}

// Typed text keeps the attribute selected before the call: the prompt's after show_menu.
TEST_F(EditField, TypesInTheSelectedAttribute) {
    show_menu(menu("PATH"));
    uint8_t buffer[51] = "C:";
    ASSERT_TRUE(with_keys({typed('X'), KEY_ENTER}, [&] { edit_field(24, 7, buffer, 50); }));
    EXPECT_EQ(screen_text(24, 5, 5), "->C:X");
    for (int c = 7; c <= 9; ++c) EXPECT_EQ(memory_attr(24, c), A0) << c;

    SetUp();
    select_attribute(3);
    // The buffer still holds "C:X" from the first call, so Y lands in column 10 and Backspace
    // blanks that cell.
    ASSERT_TRUE(with_keys({typed('Y'), KEY_BACKSPACE, KEY_ENTER}, [&] { edit_field(24, 7, buffer, 50); }));
    EXPECT_EQ(memory_attr(24, 7), video_state.cur_attr);
    EXPECT_EQ(memory_char(24, 10), ' ');  // the blank left by Backspace
    EXPECT_EQ(memory_attr(24, 10), video_state.cur_attr);
    EXPECT_EQ(video_state.cur_attr, attribute_table[ATTRIBUTE_HALF_COLOUR + 3]);
}

}  // namespace
