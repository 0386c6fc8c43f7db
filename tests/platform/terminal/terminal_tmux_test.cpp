// The terminal host as a person sees it in tmux, through terminal_driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/cp437.h"
#include "platform/mirror/attribute_style.h"
#include "tests/support/tmux_session.h"

namespace {

// Runs the driver inside tmux and reads back what tmux shows, as rows of text or as cells with
// their colours and styles. The expected glyphs and colours come from the platform's own
// cp437_to_unicode and attribute_style, so these tests check that the picture survives the trip
// through a real terminal. They rely on the echo mode's layout: 64 codes to a row from row 1, and
// 64 attributes to a row from row 6. After the driver ends, the screen and the modes are read
// again to see what it left behind. TIMEOUT is in milliseconds.
const int TIMEOUT = 10000;

// Four bytes hold the longest UTF-8 character. The buffer gets its length from utf8_encode, not
// from a closing NUL, so code 0 can be passed too.
std::string utf8(char32_t c) {
    char out[4];
    return std::string(out, static_cast<size_t>(utf8_encode(c, out)));
}

class TerminalTmuxTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a machine without tmux
        // reports a failure and not a silent skip.
        if (!TmuxSession::available()) FAIL() << "tmux is not installed (apt-get install tmux)";
    }
};

TEST_F(TerminalTmuxTest, EveryByteShowsAsItsCodePage437Glyph) {
    TmuxSession t({TERMINAL_DRIVER, "echo"});
    ASSERT_TRUE(t.wait_for("Keys:", TIMEOUT)) << t.screen();
    std::vector<std::string> rows = t.rows();
    ASSERT_GE(rows.size(), 6u);
    for (int row = 0; row < 4; ++row) {
        std::string expected;
        // The blanks (NUL, space, the no-break space FFh) all show as a space.
        for (int code = row * 64; code < row * 64 + 64; ++code)
            expected += code == 0xFF ? " " : utf8(cp437_to_unicode(static_cast<uint8_t>(code)));
        // The size is in bytes, not columns, because many of the glyphs take two or three bytes.
        // Both sides are UTF-8, so the cut falls in the same place.
        EXPECT_EQ(rows[1 + row].substr(0, expected.size()), expected) << "codes from " << row * 64;
    }
    t.keys({"q"});
    EXPECT_EQ(t.wait_exit(TIMEOUT), 0);
}

// Pairs a terminal type with the colour depth the host should choose for it; the depth goes to
// attribute_style to get the expected look.
struct ColourCase {
    const char* term;
    ColourDepth depth;
};

TEST_F(TerminalTmuxTest, AttributesShowAsColoursForTheTerminalsRange) {
    for (ColourCase c : {ColourCase{"tmux-256color", COLOURS_16}, ColourCase{"screen", COLOURS_8}}) {
        TmuxOptions options;
        options.term = c.term;
        TmuxSession t({TERMINAL_DRIVER, "echo"}, options);
        ASSERT_TRUE(t.wait_for("Keys:", TIMEOUT)) << c.term;
        std::vector<std::vector<ShownCell>> cells = t.cells();
        ASSERT_GE(cells.size(), 10u);
        for (int attribute = 0; attribute < 256; ++attribute) {
            // Attribute 70h is 112, so its letter A stands in row 7, column 48.
            const ShownCell& shown = cells[6 + attribute / 64][attribute % 64];
            CellStyle want = attribute_style(static_cast<uint8_t>(attribute), c.depth);
            SCOPED_TRACE(testing::Message() << c.term << " attribute " << std::hex << attribute);
            EXPECT_EQ(shown.background, want.background);
            // A hidden cell has no letter to see, so its foreground, bold and blink are not
            // compared; the background has been checked already.
            if (want.hidden) {  // a blank: only what fills it shows
                EXPECT_EQ(shown.glyph, " ");
                continue;
            }
            EXPECT_EQ(shown.glyph, "A");
            EXPECT_EQ(shown.foreground, want.foreground);
            EXPECT_EQ(shown.bold, want.bold);
            EXPECT_EQ(shown.blink, want.blink);
        }
    }
}

// Without colours the attribute bytes take their monochrome meaning: 70h is reverse, 0Fh bold, 01h
// underlined, 87h blinking and 00h blank. For example, 87h is 135, found in row 8, column 7.
TEST_F(TerminalTmuxTest, TerminalWithoutColoursIsAMonochromeDisplay) {
    TmuxOptions options;
    options.term = "vt100";
    TmuxSession t({TERMINAL_DRIVER, "echo"}, options);
    ASSERT_TRUE(t.wait_for("Keys:", TIMEOUT)) << t.screen();
    std::vector<std::vector<ShownCell>> cells = t.cells();
    ASSERT_GE(cells.size(), 10u);
    auto cell = [&](int attribute) { return cells[6 + attribute / 64][attribute % 64]; };
    EXPECT_TRUE(cell(0x70).reverse);
    EXPECT_TRUE(cell(0x0F).bold);
    EXPECT_FALSE(cell(0x07).bold || cell(0x07).reverse || cell(0x07).underline);
    EXPECT_TRUE(cell(0x01).underline);
    EXPECT_TRUE(cell(0x87).blink);
    EXPECT_EQ(cell(0x00).glyph, " ");
    EXPECT_EQ(cell(0x07).foreground, -1) << "no colours sent";
}

TEST_F(TerminalTmuxTest, MessageLeftOnTheScreenStaysReadableAfterTheEnd) {
    for (const char* term : {"tmux-256color", "vt100"}) {  // with and without an alternate screen
        TmuxOptions options;
        options.term = term;
        TmuxSession t({TERMINAL_DRIVER, "box"}, options);
        EXPECT_EQ(t.wait_exit(TIMEOUT), 1) << term;
        std::vector<std::string> rows = t.rows();
        ASSERT_GE(rows.size(), 13u) << term;
        // The row has 12 blanks and a box 30 columns wide. Its two side lines take three bytes
        // each instead of one, hence 4 more bytes.
        EXPECT_EQ(rows[11].substr(0, 12 + 30 + 4),
                  std::string(12, ' ') + "\xe2\x95\x91 Can't open PELKO.COM file. \xe2\x95\x91")
            << term << "\n"
            << t.screen();
        EXPECT_EQ(rows[10].substr(0, 15), std::string(12, ' ') + "\xe2\x95\x94") << term;
        // The rows above the box must be empty, so the picture keeps its place on the screen and
        // nothing else is mixed in.
        for (int row = 0; row < 10; ++row)
            EXPECT_EQ(rows[row].find_first_not_of(' '), std::string::npos)
                << term << " row " << row << ": " << rows[row];
        EXPECT_TRUE(t.modes_restored()) << term;
    }
}

TEST_F(TerminalTmuxTest, BlankFinalScreenLeavesNothingBehind) {
    TmuxSession t({TERMINAL_DRIVER, "blank"});
    EXPECT_EQ(t.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(t.screen().find_first_not_of(" \n"), std::string::npos) << t.screen();
    EXPECT_TRUE(t.modes_restored());
}

TEST_F(TerminalTmuxTest, CtrlCEndsWith130AndGivesTheTerminalBack) {
    TmuxSession t({TERMINAL_DRIVER, "echo"});
    ASSERT_TRUE(t.wait_for("Keys:", TIMEOUT));
    t.keys({"C-c"});
    EXPECT_EQ(t.wait_exit(TIMEOUT), 130);
    EXPECT_TRUE(t.modes_restored());
    // An interrupted program leaves no picture, unlike one that ends by itself with a message on
    // the screen.
    EXPECT_EQ(t.screen().find("Keys:"), std::string::npos) << "the program's screen is gone";
}

// Every row of this page has text: the notice of the size needed takes the bottom one.
TEST_F(TerminalTmuxTest, SmallerTerminalShowsWhatFitsAndTheFullScreenComesBack) {
    TmuxSession t({TERMINAL_DRIVER, "rows"});
    ASSERT_TRUE(t.wait_for("R25", TIMEOUT)) << t.screen();
    // The order here is columns, then rows, the reverse of PtyProcess::resize.
    t.resize(40, 10);
    ASSERT_TRUE(t.wait_for("Terminal 40x10: pelkocfg needs 80x25", TIMEOUT)) << t.screen();
    std::vector<std::string> small = t.rows();
    ASSERT_EQ(small.size(), 10u) << t.screen();
    // The label covers columns 0 to 2, so the digits go on from 3; with 37 of them the row is cut
    // at exactly 40 columns.
    EXPECT_EQ(small[0], "R01" + std::string("3456789012345678901234567890123456789"));
    EXPECT_EQ(small[8].substr(0, 3), "R09");
    // The notice is 36 characters long and is centred in 40, so two blanks on each side fill the
    // row.
    EXPECT_EQ(small[9], "  Terminal 40x10: pelkocfg needs 80x25  ");
    EXPECT_EQ(t.cells()[9][0].background, 1) << "on red";

    // One row short is already too small. The notice takes row 24, and R23 above it is still the
    // program's own.
    t.resize(80, 24);
    ASSERT_TRUE(t.wait_for("This terminal is 80x24", TIMEOUT)) << t.screen();
    EXPECT_EQ(t.rows()[22].substr(0, 3), "R23");

    t.resize(80, 25);
    ASSERT_TRUE(t.wait_for("R25", TIMEOUT)) << t.screen();
    std::vector<std::string> full = t.rows();
    ASSERT_EQ(full.size(), 25u);
    for (int row = 0; row < 25; ++row) {
        char label[12];
        snprintf(label, sizeof label, "R%02d", row + 1);
        EXPECT_EQ(full[row].substr(0, 3), label);
        // Columns 70 to 79 hold the digits 0 to 9, which shows that each row is back to its full
        // width and not just its label.
        EXPECT_EQ(full[row].substr(70, 10), "0123456789") << row;
    }
    t.keys({"q"});
    EXPECT_EQ(t.wait_exit(TIMEOUT), 0);
    EXPECT_TRUE(t.modes_restored());
}

TEST_F(TerminalTmuxTest, KeysByNameReachTheProgram) {
    TmuxSession t({TERMINAL_DRIVER, "echo"});
    ASSERT_TRUE(t.wait_for("Keys:", TIMEOUT));
    struct {
        std::vector<std::string> keys;
        const char* code;
    } cases[] = {{{"Up"}, "4800"},     {{"NPage"}, "5100"},  {{"F10"}, "4400"}, {{"S-F10"}, "5D00"},
                 {{"BTab"}, "0F00"},   {{"BSpace"}, "0E08"}, {{"M-x"}, "2D00"}, {{"C-a"}, "1E01"},
                 {{"Escape"}, "011B"}, {{"Enter"}, "1C0D"}};
    // The driver writes each code over the last one, so every key is waited for before the next is
    // sent. This also gives Escape its delay; an Enter right behind it could be read as an Alt
    // key.
    for (const auto& c : cases) {
        t.keys(c.keys);
        EXPECT_TRUE(t.wait_for(std::string("Keys: ") + c.code, TIMEOUT)) << c.keys[0] << "\n" << t.screen();
    }
    t.type("\xc3\xa9");
    EXPECT_TRUE(t.wait_for("Keys: 0082", TIMEOUT));
}

}  // namespace
