// The whole program with a mouse, on a pseudo-terminal whose terminal model
// sends what a terminal sends for the clicks: its reports on while the
// program runs and off at every end, --no-mouse leaving them off, and
// presses only where the page shows.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "app/config_record.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int TIMEOUT = 10000;
const int QUIET_MS = 300;
const char* const MENU_READY = "Quit Without Saving Changes";
const char* const COLOURS_READY = "Exit and keep changes";
constexpr size_t AUDIBLE_AT = in_file(offsetof(ConfigRecord, audible_error));

class ProgramMouse : public testing::Test {
  protected:
    void SetUp() override { write_file(pelko_com(), sample_file_bytes()); }
    std::string pelko_com() const { return dir / "PELKO.COM"; }
    PtyOptions sized(int rows = 25, int columns = 80) const {
        PtyOptions o;
        o.directory = dir.path();
        o.rows = rows;
        o.columns = columns;
        return o;
    }
    // A click of the left button on a 1-based cell, as the terminal sends it.
    static void click(PtyProcess& p, int row, int column, int button = 1) {
        p.send(p.screen().click(row - 1, column - 1, button));
    }
    static void expect_still(PtyProcess& p, const char* what) {
        EXPECT_EQ(p.settle(QUIET_MS, TIMEOUT), 0u) << what << ": the screen changed";
        EXPECT_EQ(p.wait_exit(0), -1) << what << ": the program ended";
    }
    TempDir dir{false};
};

TEST_F(ProgramMouse, ClicksChooseWhatTheKeysWouldAndTheReportsEndWithTheProgram) {
    PtyProcess p({PELKOCFG}, sized());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    EXPECT_TRUE(p.screen().mouse_reporting());
    EXPECT_NE(p.screen().click(10, 30), "") << "the terminal sends a click";
    p.settle(QUIET_MS, TIMEOUT);
    click(p, 11, 30);  // Display Color Selection
    ASSERT_TRUE(p.wait_for(COLOURS_READY, TIMEOUT)) << p.screen().text();
    click(p, 24, 2);  // ESC
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT));
    click(p, 9, 30);  // Modify Pelko Configuration Items
    ASSERT_TRUE(p.wait_for("Audible Error Indicator", TIMEOUT));
    p.settle(QUIET_MS, TIMEOUT);
    click(p, 7, 10);  // Audible Error Indicator: ON becomes OFF
    p.settle(QUIET_MS, TIMEOUT);
    click(p, 21, 5);  // Return to Main Menu
    p.settle(QUIET_MS, TIMEOUT);
    p.send(p.screen().wheel(12, 30, true));  // down to Restore, then Save
    p.send(p.screen().wheel(12, 30, true));
    p.send(p.screen().wheel(12, 30, true));
    p.send("\r");
    ASSERT_TRUE(p.wait_for("Save configuration changes?", TIMEOUT)) << p.screen().text();
    click(p, 22, 35);  // Yes
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_FALSE(p.screen().mouse_reporting()) << "off at the end";
    EXPECT_EQ(read_file(pelko_com())[AUDIBLE_AT], 0x00);
}

// Releases, motion, the middle and right buttons and a sideways wheel: not
// one of them acts, in a menu or in a field; nor does a press off the page
// of a larger terminal.
TEST_F(ProgramMouse, OnlyAPressOfTheLeftButtonOnThePageActs) {
    PtyProcess p({PELKOCFG}, sized(30, 100));
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    p.settle(100, TIMEOUT);
    const std::string not_presses = "\x1b[<0;30;11m\x1b[<32;30;11M\x1b[<35;30;13M\x1b[<66;30;11M";
    p.send(not_presses);
    expect_still(p, "releases and motion");
    click(p, 11, 30, 2);
    click(p, 11, 30, 3);
    expect_still(p, "the middle and right buttons");
    click(p, 27, 30);
    click(p, 11, 85);
    expect_still(p, "off the page");
    p.send("m\r");
    ASSERT_TRUE(p.wait_for("Enter new Pelko directory path", TIMEOUT));
    p.settle(100, TIMEOUT);
    click(p, 24, 10);
    click(p, 23, 5);
    p.send(p.screen().wheel(24, 10, false));
    expect_still(p, "in the field");
    p.signal(SIGTERM);
    EXPECT_EQ(p.wait_exit(TIMEOUT), 128 + SIGTERM);
    EXPECT_FALSE(p.screen().mouse_reporting()) << "off after an end signal";
}

// Notches that wait behind each other are all taken before the screen is
// sent, in order with the keys: a burst of them ends where as many Down
// keys end, and an Enter behind a notch chooses the item it moved to.
TEST_F(ProgramMouse, ABurstOfNotchesGoesAsFarAsTheKeys) {
    const int NOTCHES = 333;
    std::string after_burst[2], after_enter[2];
    for (int with_keys = 0; with_keys < 2; ++with_keys) {
        PtyProcess p({PELKOCFG}, sized());
        ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
        p.send("m");
        ASSERT_TRUE(p.wait_for("Return to Main Menu", TIMEOUT));
        p.settle(QUIET_MS, TIMEOUT);
        std::string burst;
        for (int i = 0; i < NOTCHES; ++i) burst += with_keys ? "\x1b[B" : p.screen().wheel(12, 30, true);
        p.send_reading(burst);
        p.settle(QUIET_MS, TIMEOUT);
        after_burst[with_keys] = p.screen().text();
        p.send(p.screen().wheel(12, 30, true) + "\r");
        p.settle(QUIET_MS, TIMEOUT);
        after_enter[with_keys] = p.screen().text();
        p.signal(SIGTERM);
        EXPECT_EQ(p.wait_exit(TIMEOUT), 128 + SIGTERM);
    }
    EXPECT_EQ(after_burst[0], after_burst[1]) << "the notches went as far as the keys";
    EXPECT_EQ(after_enter[0], after_enter[1]) << "and a notch and Enter after them act alike";
    EXPECT_NE(after_enter[0], after_burst[0]);
    PtyProcess p({PELKOCFG}, sized());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    p.settle(QUIET_MS, TIMEOUT);
    p.send(p.screen().wheel(12, 30, true) + "\r");
    EXPECT_TRUE(p.wait_for(COLOURS_READY, TIMEOUT)) << "Enter after the notch: " << p.screen().text();
}

// On an 80x24 terminal the notice of the size needed stands on row 24,
// over the status line: a press on it is no press on the page.
TEST_F(ProgramMouse, APressOnTheNoticeOfASmallTerminalDoesNothing) {
    PtyProcess p({PELKOCFG}, sized(24, 80));
    ASSERT_TRUE(p.wait_for("needs 80x25", TIMEOUT)) << p.screen().text();
    p.settle(100, TIMEOUT);
    click(p, 24, 40);
    expect_still(p, "the notice");
    click(p, 17, 40);  // Quit Without Saving Changes
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
}

// Ctrl+L turns the reports on again after another program turned them off
// (Ctrl+Z, which needs a shell's job control, is tried in tmux).
TEST_F(ProgramMouse, CtrlLTurnsTheReportsOnAgain) {
    PtyProcess p({PELKOCFG}, sized());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    p.screen().play("\x1b[?1000l\x1b[?1006l");
    EXPECT_FALSE(p.screen().mouse_reporting());
    p.send("\x0c");
    p.settle(QUIET_MS, TIMEOUT);
    EXPECT_TRUE(p.screen().mouse_reporting()) << "Ctrl+L";
    p.send("\x1b");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_FALSE(p.screen().mouse_reporting());
}

// --no-mouse: the terminal keeps its mouse for its own text selection, so
// it sends no click at all, and the keys work as ever.
TEST_F(ProgramMouse, NoMouseLeavesTheReportsOff) {
    PtyProcess p({PELKOCFG, "--no-mouse"}, sized());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    EXPECT_FALSE(p.screen().mouse_reporting());
    EXPECT_EQ(p.screen().click(10, 30), "");
    EXPECT_TRUE(p.screen().paste_mode()) << "the other modes as ever";
    p.send("\x1b[<0;30;11M");  // were one to come anyway
    expect_still(p, "a report unasked for");
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(p.output().find("\x1b[?1000"), std::string::npos) << "never asked for, never turned off";
}

// A terminal without 1006 reports in 1000's own form, bytes + 32: read all
// the same.
TEST_F(ProgramMouse, ATerminalWithoutTheDecimalFormIsReadToo) {
    PtyOptions options = sized();
    options.old_mouse = true;
    PtyProcess p({PELKOCFG}, options);
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
    const std::string report = p.screen().click(10, 29);
    ASSERT_EQ(report.substr(0, 3), "\x1b[M");
    p.send(report);
    ASSERT_TRUE(p.wait_for(COLOURS_READY, TIMEOUT)) << p.screen().text();
    p.send(p.screen().click(23, 1));
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT));
    p.send(p.screen().click(16, 29));
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
}

}  // namespace
