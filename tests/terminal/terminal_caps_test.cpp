// Which terminal types the host can draw on, and what it asks of them.
#include "platform/terminal/terminal_caps.h"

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
        {"no-such-terminal-type", CAPS_NO_ENTRY},
        {"", CAPS_NO_ENTRY},
    };
    for (const auto& c : cases) {
        TerminalCaps caps;
        EXPECT_EQ(caps_load(c.term, &caps), c.result) << c.term;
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

}  // namespace
