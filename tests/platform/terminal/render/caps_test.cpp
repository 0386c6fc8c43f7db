// Which terminal types the host can draw on, and what it asks of them.
#include "platform/terminal/render/caps.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/support/made_terminals.h"
#include "tests/support/temp_dir.h"

namespace {

// Loads entries from a directory of our own besides the system's.
class TerminalCapsTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(make_terminfo_entries(entries.path())) << "tic failed";
        setenv("TERMINFO", entries.path().c_str(), 1);
    }
    void TearDown() override { unsetenv("TERMINFO"); }
    TempDir entries{false};
};

TEST_F(TerminalCapsTest, DrawingNeedsCursorAddressingAndAClear) {
    struct {
        const char* term;
        CapsResult result;
    } cases[] = {
        {"xterm-256color", CAPS_OK},
        {"tmux-256color", CAPS_OK},
        {"vt100", CAPS_OK},
        {"vt52", CAPS_OK},
        {"dumb", CAPS_NO_CURSOR_ADDRESSING},
        {"pelko-no-cup", CAPS_NO_CURSOR_ADDRESSING},
        {"pelko-no-clear", CAPS_NO_CLEAR},
        {"pelko-text-cup", CAPS_NO_CURSOR_ADDRESSING},
        {"pelko-text-colours", CAPS_OK},
        {"pelko-third-parameter", CAPS_OK},
        {"no-such-terminal-type", CAPS_NO_ENTRY},
        {"", CAPS_NO_ENTRY},
    };
    for (const auto& c : cases) {
        TerminalCaps caps;
        EXPECT_EQ(caps_load(c.term, &caps), c.result) << c.term;
    }
}

// The parameters go in as numbers: a string that would take one as a text,
// or take more than its capability has, is as good as missing, and the rest
// fill in without reading past what they are given.
TEST_F(TerminalCapsTest, AParameterisedStringThatDoesNotFitIsMissing) {
    TerminalCaps caps;
    ASSERT_EQ(caps_load("pelko-text-colours", &caps), CAPS_OK);
    EXPECT_EQ(caps.cup, "\x1b[%i%p1%d;%p2%dH");
    EXPECT_EQ(caps.setaf, "");
    EXPECT_EQ(caps.setab, "");
    EXPECT_EQ(caps.hpa, "");
    EXPECT_EQ(caps.depth, COLOURS_NONE) << "no colours it can set";
    EXPECT_EQ(caps_expand(caps.cup, 4, 9), "\x1b[5;10H");

    ASSERT_EQ(caps_load("pelko-third-parameter", &caps), CAPS_OK);
    EXPECT_EQ(caps.cuf, "");
    EXPECT_EQ(caps.setaf, "\x1b[3%p1%dm");
    EXPECT_EQ(caps.depth, COLOURS_8);
    EXPECT_EQ(caps_expand(caps.vpa, 7), "\x1b[7;0;0d") << "what it pops past the one given is 0";

    // Those of the real entries all fit, the colour ones with their conditions.
    for (const char* term : {"xterm-256color", "tmux-256color", "screen", "linux", "rxvt-unicode-256color"}) {
        ASSERT_EQ(caps_load(term, &caps), CAPS_OK) << term;
        for (const std::string* kept : {&caps.cup, &caps.setaf, &caps.setab, &caps.cuf})
            EXPECT_NE(*kept, "") << term;
    }
}

// Its own entry's BE and BD; xterm's mode 2004 on the ECMA-48 terminals
// whose entries lack them; nothing on any other kind.
TEST_F(TerminalCapsTest, BracketedPasteIsAskedForWhereTheTerminalCanTakeIt) {
    struct {
        const char* term;
        const char* on;
        const char* off;
    } cases[] = {
        {"xterm-256color", "\x1b[?2004h", "\x1b[?2004l"},  // BE, BD
        {"tmux-256color", "\x1b[?2004h", "\x1b[?2004l"},   // BE, BD
        {"screen", "\x1b[?2004h", "\x1b[?2004l"},
        {"rxvt-unicode-256color", "\x1b[?2004h", "\x1b[?2004l"},
        {"linux", "\x1b[?2004h", "\x1b[?2004l"},
        {"vt52", "", ""},
        {"pelko-no-clear", "\x1b[?2004h", "\x1b[?2004l"},
    };
    for (const auto& c : cases) {
        TerminalCaps caps;
        caps_load(c.term, &caps);
        EXPECT_EQ(caps.paste_on, c.on) << c.term;
        EXPECT_EQ(caps.paste_off, c.off) << c.term;
    }
}

// Mouse reporting where the entry names a mouse (kmous) or the terminal is
// addressed as ECMA-48's are; never on one that is neither.
TEST_F(TerminalCapsTest, MouseReportingIsAskedForWhereTheTerminalCanTakeIt) {
    const char* const ON = "\x1b[?1000h\x1b[?1006h";
    const char* const OFF = "\x1b[?1006l\x1b[?1000l";
    struct {
        const char* term;
        bool reporting;
    } cases[] = {
        {"xterm-256color", true}, {"tmux-256color", true}, {"screen", true},  {"linux", true},
        {"vt100", true},          {"vt52", false},         {"pelko-kmous", true}, {"pelko-no-clear", true},
    };
    for (const auto& c : cases) {
        TerminalCaps caps;
        caps_load(c.term, &caps);
        EXPECT_EQ(caps.mouse_on, c.reporting ? ON : "") << c.term;
        EXPECT_EQ(caps.mouse_off, c.reporting ? OFF : "") << c.term;
    }
}

}  // namespace
