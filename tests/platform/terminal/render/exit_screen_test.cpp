/*
 * Checks the text left on the terminal when the program ends: the page turned into lines with
 * colours, ending in a reset and a line break. Each test draws on a page of yellow-on-black
 * spaces, passes it to exit_screen_text with a terminal's capabilities, a glyph table and a width,
 * and compares the bytes that come back. Terminals with sixteen, eight and no colours are used,
 * and the last test swaps the UTF-8 glyphs for a table that needs the line-drawing set.
 */
#include "platform/terminal/render/exit_screen.h"

#include <gtest/gtest.h>

#include "platform/terminal/render/glyphs.h"

#include <string>

namespace {

// Terminals of each colour range, from their terminfo entries.
TerminalCaps caps_for(const char* term) {
    TerminalCaps caps;
    // ADD_FAILURE is used because the fatal ASSERT macros cannot stand in a function that returns
    // a value; the test goes on with whatever was loaded.
    if (caps_load(term, &caps) != CAPS_OK) ADD_FAILURE() << "no usable terminfo entry for " << term;
    return caps;
}

class ExitScreenTest : public testing::Test {
  protected:
    // The attribute is not the default 07h, so the tests also show that a coloured foreground
    // alone does not make a space visible.
    void SetUp() override { cell_page_fill(&buffer, 0, 0x0E20, SCREEN_CELLS); }
    void put(int row, int column, const std::string& text, uint8_t attribute) {
        // The inner cast to uint8_t matters: where char is signed, a byte such as C9h would
        // otherwise extend its sign over the attribute.
        for (size_t i = 0; i < text.size(); ++i)
            cell_page_store(&buffer, static_cast<uint32_t>((row * SCREEN_COLUMNS + column + i) * 2),
                               static_cast<uint16_t>(attribute << 8 | static_cast<uint8_t>(text[i])));
    }
    static int lines(const std::string& text) {
        int n = 0;
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
        return n;
    }
    CellPage buffer = {};
    const TerminalCaps colours_16 = caps_for("xterm-256color");
    const TerminalCaps colours_8 = caps_for("screen");
    const TerminalCaps no_colours = caps_for("vt100");
};

TEST_F(ExitScreenTest, BlankScreenLeavesNothing) {
    EXPECT_EQ(exit_screen_text(buffer, colours_16, utf8_glyphs(), 80), "");
    cell_page_fill(&buffer, 0, 0x0700, SCREEN_CELLS);  // NUL cells are blanks too
    EXPECT_EQ(exit_screen_text(buffer, colours_8, utf8_glyphs(), 80), "");
}

TEST_F(ExitScreenTest, MessageKeepsItsRowAndItsColours) {
    put(11, 12, "Can't open", 0x0E);
    std::string text = exit_screen_text(buffer, colours_16, utf8_glyphs(), 80);
    // Eleven empty rows and the message make 12; the 13 blank rows below it add nothing.
    EXPECT_EQ(lines(text), 12);
    std::string empty_rows;
    for (int row = 0; row < 11; ++row) empty_rows += "\r\n";
    EXPECT_EQ(text.substr(0, empty_rows.size()), empty_rows);
    EXPECT_NE(text.find("\x1b[0;93;40m            Can't open\x1b[m\r\n"), std::string::npos) << text;
}

TEST_F(ExitScreenTest, ControlCodesShowAsGlyphsAndColoursChangeOnlyWhereNeeded) {
    put(0, 0, "\x07\x1b\x0d", 0x0E);
    put(0, 3, "\xc9", 0x1F);
    std::string text = exit_screen_text(buffer, colours_16, utf8_glyphs(), 80);
    // The second colour change carries no leading 0, since nothing has to be switched off, and the
    // 76 blanks after the fourth glyph are not sent.
    EXPECT_EQ(text, "\x1b[0;93;40m\xe2\x80\xa2\xe2\x86\x90\xe2\x99\xaa\x1b[97;44m\xe2\x95\x94\x1b[m\r\n");
    for (char c : text)
        EXPECT_TRUE(c == '\x1b' || c == '\r' || c == '\n' || static_cast<unsigned char>(c) >= 0x20);
}

TEST_F(ExitScreenTest, ColouredBlanksCountAsVisible) {
    put(2, 0, "  ", 0x70);
    // Without colours 70h becomes reverse video, which shows even on a space, so the row is kept
    // along with the two empty ones above it.
    std::string text = exit_screen_text(buffer, no_colours, utf8_glyphs(), 80);
    EXPECT_EQ(lines(text), 3);
    EXPECT_NE(text.find("\x1b[0;7m  \x1b[m"), std::string::npos) << text;
}

TEST_F(ExitScreenTest, EightColourTerminalsGetBoldForBright) {
    put(0, 0, "x", 0x0E);
    EXPECT_EQ(exit_screen_text(buffer, colours_8, utf8_glyphs(), 80), "\x1b[0;1;33;40mx\x1b[m\r\n");
}

TEST_F(ExitScreenTest, NarrowTerminalGetsWhatFits) {
    put(0, 0, "left", 0x07);
    put(1, 70, "right", 0x07);
    std::string text = exit_screen_text(buffer, colours_16, utf8_glyphs(), 40);
    // Column 70 lies past the width of 40, so row 1 has nothing to show and does not even leave an
    // empty line.
    EXPECT_EQ(lines(text), 1);
    EXPECT_NE(text.find("left"), std::string::npos);
    EXPECT_EQ(text.find("right"), std::string::npos);
}

// Without UTF-8 the frame comes from the line-drawing set, set up first
// and off again before the prompt; nothing else is sent but ASCII.
TEST_F(ExitScreenTest, WithoutUtf8TheLineSetIsOffAtThePrompt) {
    put(10, 0, "\xC9\xCD\xBB", 0x0E);
    // The literal is split because a hex escape takes in each hex digit that follows, and the A
    // would become part of it.
    put(11, 0, "\xBA" "A\xBA", 0x0E);
    auto ascii = [](char32_t c, char* out) {
        out[0] = static_cast<char>(c);
        // The length returned is what counts: 0 says the locale lacks the character, whatever was
        // put in the buffer.
        return c < 0x80 ? 1 : 0;
    };
    for (const char* term : {"xterm-256color", "tmux-256color", "vt100"}) {
        TerminalCaps caps = caps_for(term);
        std::string text = exit_screen_text(buffer, caps, table_glyphs(caps, ascii), 80);
        EXPECT_EQ(text.substr(0, caps.enacs.size()), caps.enacs) << term;
        EXPECT_NE(text.find(caps.smacs + "lqk"), std::string::npos) << term << ": " << text;
        EXPECT_NE(text.find("x" + caps.rmacs + "A" + caps.smacs + "x"), std::string::npos) << term;
        // From the last switch into the set, the text must be exactly the right edge, the colour
        // reset, the line break and the switch out. The set may stay on over the line break, but
        // not beyond the end of the text.
        EXPECT_EQ(text.substr(text.rfind(caps.smacs)), caps.smacs + "x" + caps.sgr0_in_update + "\r\n" + caps.rmacs)
            << term;
        for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << term;
    }
}

}  // namespace
