// The colour selection screen end to end: its picture, the function keys'
// steps, keeping or dropping the changes, and the attribute table put back.
#include <gtest/gtest.h>

#include <cstring>

#include "app/colour_scripts.h"
#include "app/run_state.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"
#include "program_fixture.h"
#include "screen/keyboard.h"
#include "screen/video_state.h"
#include "tests/support/mouse_words.h"

namespace {

// The keys the tests press around the colour screen: d opens it from the menu, S followed by Enter
// saves and ends the run, and Q quits, asking first when something has changed.
const KeyCode d = typed('d'), Q = typed('Q'), S = typed('S');
// Slot 0 is a filler so that F[n] is the key Fn and a test can use the key's number as the index.
const KeyCode F[9] = {0, KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8};
// Eight different bytes, so an attribute read back from the screen or the file tells which entry
// it came from. 0x0F ends in the highest foreground digit and 0xF7 starts with the highest
// background digit, so a single step on either shows the wrap to zero.
const uint8_t SET[8] = {0x0F, 0x17, 0xF7, 0x33, 0x44, 0x55, 0x66, 0x77};

// Each test starts from a record with known attributes already written to the program file. Tests
// then either run keys and look at the screen the run left behind, or go through saved_after and
// look at the record that was saved.
class ColourScreenTest : public ProgramTest {
  protected:
    void SetUp() override {
        // The base set-up has to be called by hand because this override replaces it.
        ProgramTest::SetUp();
        record_ = default_config;
        std::memcpy(record_.colour_attributes, SET, 8);
        std::memcpy(record_.mono_attributes, SET, 8);
        // Only entry 0 differs between the sets, and that is enough: a foreground step gives 0x02
        // from the monochrome set but 0x00 from the colour set.
        record_.mono_attributes[0] = 0x01;  // tells the sets apart
        write_file(record_);
    }
    // Runs the keys on the colour screen, then saves.
    ConfigRecord saved_after(const Keys& keys, uint8_t mode = 3) {
        // Writing record_ again makes every call start from the same attributes, so calls in a
        // loop do not build on what an earlier one saved.
        write_file(record_);
        // The keys passed in must end with one that leaves the colour screen, such as Enter or
        // Esc. Otherwise S and Enter would go to that screen and not to the menu's save.
        InteractiveRun result = run(Keys{d} + keys + Keys{S, KEY_ENTER}, mode);
        EXPECT_EQ(result.code, 0);
        return record_in(result.file);
    }
    ConfigRecord record_;
};

// Copies exactly eight bytes, so two sets are compared by content and not by address.
Bytes set_of(const uint8_t* bytes) { return Bytes(bytes, bytes + 8); }

// The pairs work on a background digit first and a foreground digit second. F1 and F2 step entry
// 0, F3 and F4 entry 4, F5 and F6 entries 1 and 5, F7 and F8 entries 2 and 6. Entries 3 and 7 stay
// put throughout. Each digit wraps by itself: F2 turns 0x0F into 0x00 without a carry into the
// background.
TEST_F(ColourScreenTest, EachFunctionKeyStepsItsEntries) {
    struct Case {
        int key;
        Bytes expected;
    } cases[] = {
        {1, {0x1F, 0x17, 0xF7, 0x33, 0x44, 0x55, 0x66, 0x77}},
        {2, {0x00, 0x17, 0xF7, 0x33, 0x44, 0x55, 0x66, 0x77}},
        {3, {0x0F, 0x17, 0xF7, 0x33, 0x54, 0x55, 0x66, 0x77}},
        {4, {0x0F, 0x17, 0xF7, 0x33, 0x45, 0x55, 0x66, 0x77}},
        {5, {0x0F, 0x27, 0xF7, 0x33, 0x44, 0x65, 0x66, 0x77}},
        {6, {0x0F, 0x18, 0xF7, 0x33, 0x44, 0x56, 0x66, 0x77}},
        {7, {0x0F, 0x17, 0x07, 0x33, 0x44, 0x55, 0x76, 0x77}},
        {8, {0x0F, 0x17, 0xF8, 0x33, 0x44, 0x55, 0x67, 0x77}},
    };
    for (const Case& c : cases) {
        ConfigRecord saved = saved_after({F[c.key], KEY_ENTER});
        EXPECT_EQ(set_of(saved.colour_attributes), c.expected) << "F" << c.key;
        EXPECT_EQ(set_of(saved.mono_attributes), set_of(record_.mono_attributes));
    }
    // Each F1 adds 0x10, so sixteen of them add 0x100, which leaves the byte at 0x0F again.
    EXPECT_EQ(set_of(saved_after(repeat(F[1], 16) + Keys{KEY_ENTER}).colour_attributes), set_of(SET))
        << "sixteen background steps come round";
    // Eight steps add 0x80: 0x0F becomes 0x8F, with bit 7 set.
    EXPECT_EQ(saved_after(repeat(F[1], 8) + Keys{KEY_ENTER}).colour_attributes[0], 0x8F)
        << "eight steps from black turn blink on";
    EXPECT_EQ(saved_after({KEY_CTRL_ENTER}).colour_attributes[0], 0x0F) << "Ctrl+Enter keeps like Enter";
    EXPECT_EQ(saved_after({F[1], KEY_CTRL_ENTER}).colour_attributes[0], 0x1F);
}

TEST_F(ColourScreenTest, EscDropsTheChangesButTheyStillCount) {
    ConfigRecord saved = saved_after({F[1], F[5], KEY_ESC});
    EXPECT_EQ(set_of(saved.colour_attributes), set_of(SET));
    // The flag is read after the run has ended, so it still shows what that run left in it,
    // although Esc had put the attributes back.
    EXPECT_TRUE(config_changed);
    InteractiveRun result = run({d, F[1], KEY_ESC, Q});
    // The question takes the place of the exit, and with no key left to answer it the run stops
    // for want of keys.
    EXPECT_EQ(result.code, RUN_KEYS_EXHAUSTED) << "quit asks first";
    result = run({d, KEY_ENTER, Q});
    EXPECT_EQ(result.code, 0) << "Enter alone is no change";
}

TEST_F(ColourScreenTest, TheAdapterDecidesWhichSetIsEdited) {
    // Mode 7 is the monochrome adapter, so F2 steps 0x01 to 0x02 in the monochrome set.
    ConfigRecord mono = saved_after({F[2], KEY_ENTER}, 7);
    EXPECT_EQ(mono.mono_attributes[0], 0x02);
    EXPECT_EQ(set_of(mono.colour_attributes), set_of(SET));
    // Mode 2 is black and white text on a colour adapter. screen_init marks everything but the
    // monochrome mode as colour, so here the colour set is edited and 0x0F wraps to 0x00.
    ConfigRecord black_and_white = saved_after({F[2], KEY_ENTER}, 2);
    EXPECT_EQ(black_and_white.colour_attributes[0], 0x00);
    EXPECT_EQ(set_of(black_and_white.mono_attributes), set_of(record_.mono_attributes));
}

TEST_F(ColourScreenTest, AttributeTableIsPutBackAndMenusLookAsBefore) {
    for (uint8_t mode : {3, 7}) {
        // Enter returns to the menu and then the keys run out, so both the table and the menu's
        // picture can be examined as the colour screen left them.
        run({d, F[1], F[2], F[6], KEY_ENTER}, mode);
        for (int i = 0; i < 64; ++i) {
            static const uint8_t mono[4] = {0x0F, 0x07, 0x70, 0x8F}, colour[4] = {0x0E, 0x03, 0x70, 0x8E};
            // The table is sixteen groups of four: entries 0 to 31 and the last group, 60 to 63,
            // are monochrome, and 32 to 59 are colour. Entry 33, for example, is colour[1], 0x03.
            uint8_t expected = (i < 32 || i >= 60) ? mono[i % 4] : colour[i % 4];
            EXPECT_EQ(attribute_table[i], expected) << "entry " << i << " mode " << int(mode);
        }
        // The bar stands on Display Color Selection, which the hot key made current.
        for (int column = 23; column <= 61; ++column) EXPECT_EQ(memory_attr(11, column), 0x70) << column;
        EXPECT_EQ(memory_attr(9, 25), mode == 7 ? 0x07 : 0x03) << "an item off the bar";
        EXPECT_EQ(memory_attr(9, 24), mode == 7 ? 0x0F : 0x0E) << "its hot key";
    }
}

// The mock-ups are drawn again after each key, in the stepped attributes.
TEST_F(ColourScreenTest, MockUpsShowTheNewAttributesAfterAKey) {
    // No key leaves the colour screen, so its picture is still in video memory when the cells are
    // read.
    ASSERT_EQ(run({d, F[1], F[3], F[7]}).code, RUN_KEYS_EXHAUSTED);
    // F1 takes entry 0 from 0x0F to 0x1F and F3 takes entry 4 from 0x44 to 0x54. F7 moves two
    // entries at once: 2 wraps from 0xF7 to 0x07 and 6 goes from 0x66 to 0x76.
    struct Cell {
        int row, column;
        uint8_t attribute;
        const char* what;
    } cells[] = {
        {3, 26, 0x1F, "DISK: entry 0 after F1"},
        {10, 9, 0x1F, "the C of Copy: entry 0"},
        {3, 10, 0x07, "the bar on DIR1: entry 2 after F7"},
        {3, 56, 0x54, "FILE7: entry 4 after F3"},
        {10, 48, 0x54, "the C of the second Copy: entry 4"},
        {3, 49, 0x76, "the bar on FILE1: entry 6 after F7"},
        {2, 8, 0x17, "frame: entry 1 untouched"},
        {14, 1, 0x03, "the help keeps the utility's own index 1"},
    };
    for (const Cell& c : cells) EXPECT_EQ(memory_attr(c.row, c.column), c.attribute) << c.what;
}

TEST_F(ColourScreenTest, KeysWithoutMeaningRedrawNothing) {
    run({d});
    // The baseline is the cost of opening the screen once. A later run that opens it and draws
    // nothing more must come to the same number.
    long drawn = memory_counts().cells;
    run({d, KEY_SHIFT_F1, KEY_F9, KEY_LEFT, typed('a'), KEY_TAB, KEY_F10});
    EXPECT_EQ(memory_counts().cells, drawn);
    run({d, F[3]});
    EXPECT_GT(memory_counts().cells, drawn) << "a colour key draws the mock-ups again";
}

TEST_F(ColourScreenTest, PictureStandsWhereItShould) {
    InteractiveRun result = run({d});
    ASSERT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    struct Text {
        int row, column;
        const char* text;
        uint8_t attribute;
    } texts[] = {
        {1, 15, "MAIN SCREEN", 0x17},
        {1, 47, "  SHOWALL/GLOBAL SCREEN  ", 0x17},
        {2, 8, "\u250C\u2500", 0x17},
        {2, 25, "\u252C", 0x17},
        {2, 32, "\u2510", 0x17},
        {3, 9, " ", 0x0F},
        {3, 10, " DIR1 ", 0xF7},
        {3, 16, "         ", 0x0F},
        {3, 26, "DISK  ", 0x0F},
        {4, 9, "  DIR2", 0x0F},
        {4, 25, "\u251C\u2500\u2500\u2500\u2500\u2500\u2500\u2524", 0x17},
        {6, 8, "\u251C", 0x17},
        {6, 25, "\u2524", 0x17},
        {7, 9, "  FILE1  FILE3  ", 0x0F},
        {9, 8, "\u2514", 0x17},
        {9, 25, "\u2534", 0x17},
        {9, 32, "\u2518", 0x17},
        {10, 9, "C", 0x0F},
        {10, 10, "opy ", 0x17},
        {10, 14, "D", 0x0F},
        {10, 15, "elete ", 0x17},
        {10, 22, "ag e", 0x17},
        {10, 26, "X", 0x0F},
        {10, 27, "ecute ", 0x17},
        {3, 48, " ", 0x44},
        {3, 49, " FILE1 ", 0x66},
        {3, 56, " FILE7  ", 0x44},
        {4, 48, "  FILE2  FILE8  ", 0x44},
        {8, 48, "  FILE6         ", 0x44},
        {8, 65, "      ", 0x44},
        {10, 48, "C", 0x44},
        {10, 49, "opy ", 0x17},
        {14, 1, "Use the function keys (F1 through F8) to change the colors/attributes", 0x03},
        {15, 1, "that PelkoMax uses.  The first function key in a pair changes the background", 0x03},
        {18, 1, "F1-F2    Upper case text for the MAIN SCREEN", 0x03},
        {19, 10, "Upper case text for the SHOWALL/GLOBAL SCREEN", 0x03},
        {21, 1, "F7-F8    Highlight Bar", 0x03},
        {23, 1, "ENTER    Exit and keep changes", 0x03},
        {24, 1, "ESC      Exit and throw away changes", 0x03},
    };
    for (const Text& t : texts) {
        int cells = 0;
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes, which have the form
        // 10xxxxxx. The corner and line at row 2 are six bytes but two cells.
        for (const char* p = t.text; *p != 0; ++p) cells += (static_cast<uint8_t>(*p) & 0xC0) != 0x80;
        EXPECT_EQ(memory_text(t.row, t.column, cells), t.text) << t.row << "," << t.column;
        for (int i = 0; i < cells; ++i)
            EXPECT_EQ(memory_attr(t.row, t.column + i), t.attribute) << t.row << "," << t.column + i;
    }
    // Outside the mock-ups and the help, the screen is blank in the utility's index 0.
    for (int row : {11, 12, 13, 17, 22, 25}) EXPECT_EQ(memory_row_text(row), std::string(80, ' ')) << row;
    EXPECT_EQ(memory_text(5, 1, 7), "       ");
    EXPECT_EQ(memory_attr(5, 1), 0x0E);
    EXPECT_EQ(memory_text(5, 33, 14), std::string(14, ' '));
    EXPECT_EQ(memory_text(5, 72, 9), std::string(9, ' '));
    EXPECT_EQ(memory_text(14, 70, 11), std::string(11, ' ')) << "help rows run blank to column 80";
    // The blanks after the help text carry the help's 0x03, unlike the 0x0E of the empty area
    // beside the mock-ups.
    EXPECT_EQ(memory_attr(14, 80), 0x03);
}

// The key names of the help text, where a press acts as the key: each
// cell of one names the key, every other cell of the screen names none.
TEST_F(ColourScreenTest, APressOnAKeyNameOfTheHelpIsThatKey) {
    ASSERT_EQ(run({d}).code, RUN_KEYS_EXHAUSTED);
    const struct {
        const char* name;
        uint8_t scan;
    } names[] = {{"F1", SCAN_F1}, {"F2", SCAN_F2}, {"F3", SCAN_F3}, {"F4", SCAN_F4},     {"F5", SCAN_F5},
                 {"F6", SCAN_F6}, {"F7", SCAN_F7}, {"F8", SCAN_F8}, {"ENTER", SCAN_ENTER}, {"ESC", SCAN_ESC}};
    int named_cells = 0;
    for (uint8_t row = 1; row <= 25; ++row)
        for (uint8_t column = 1; column <= 80; ++column) {
            const uint8_t scan = colour_help_key(row, column);
            if (scan == 0) continue;
            ++named_cells;
            bool found = false;
            for (const auto& n : names) {
                // Signed on purpose: for ENTER at column 3 the first start tried is -1, which an
                // unsigned length would turn into a huge number.
                const int length = static_cast<int>(std::strlen(n.name));
                // Tries each start at which the name would cover this column, and the test for
                // start >= 1 keeps the read on the screen.
                for (int start = column - length + 1; start <= column; ++start)
                    if (n.scan == scan && start >= 1 && memory_text(row, start, length) == n.name) found = true;
            }
            EXPECT_TRUE(found) << +row << "," << +column << " shows no name of its key";
        }
    // The loop shows that no cell names a wrong key; this total shows that none is left out. Eight
    // two-letter names, ENTER and ESC make 24 cells, which leaves no room for the F1 and F8
    // mentioned in the sentence on row 14.
    EXPECT_EQ(named_cells, 8 * 2 + 5 + 3);

    mouse_ = MEMORY_MOUSE_DRIVER;
    const uint8_t name_row[9] = {0, 18, 18, 19, 19, 20, 20, 21, 21};
    for (int key = 1; key <= 8; ++key) {
        // The rows read like F1-F2, so the odd key stands in columns 1 and 2 and the even key in 4
        // and 5. Column 2 is the end of the first name and column 4 the start of the second.
        const uint8_t column = key % 2 == 1 ? 2 : 4;
        const ConfigRecord by_press = saved_after({press_at(name_row[key], column), press_at(23, 5)});
        const ConfigRecord by_key = saved_after({F[key], KEY_ENTER});
        EXPECT_EQ(set_of(by_press.colour_attributes), set_of(by_key.colour_attributes)) << "F" << key;
    }
    // F1 first makes a change, so the press on ESC has something to throw away.
    EXPECT_EQ(set_of(saved_after({F[1], press_at(24, 3)}).colour_attributes), set_of(SET)) << "ESC's name";
}

// Anywhere else a press draws nothing and changes nothing: not even the
// mark of a change that makes quitting ask.
TEST_F(ColourScreenTest, APressElsewhereDoesNothing) {
    mouse_ = MEMORY_MOUSE_DRIVER;
    run({d});
    const long drawn = memory_counts().cells;
    // Several of these lie right beside a name: column 3 of row 18 is the hyphen between F1 and
    // F2, column 6 follows F2, and the presses on rows 23 and 24 fall one cell after ENTER and
    // ESC.
    const Keys elsewhere = {press_at(18, 3), press_at(18, 6), press_at(18, 10), press_at(23, 6), press_at(24, 4),
                            press_at(22, 1), press_at(3, 10), press_at(25, 80), press_at(14, 1)};
    run(Keys{d} + elsewhere);
    EXPECT_EQ(memory_counts().cells, drawn);
    const InteractiveRun result = run(Keys{d} + elsewhere + Keys{KEY_ENTER, Q});
    EXPECT_EQ(result.code, 0) << "quit asks nothing: nothing was changed";
    EXPECT_EQ(record_in(result.file).colour_attributes[0], SET[0]);
}

}  // namespace
