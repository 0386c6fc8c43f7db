// The terminal host in a pseudo-terminal, driven through terminal_driver.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/pty_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// In milliseconds: wait_for_keys turns it into 1000 polls of 10 ms, about ten seconds.
const int TIMEOUT = 10000;

// What a terminal would show of some output: escape sequences and CR removed.
std::string visible_text(const std::string& output) {
    std::string text;
    for (size_t i = 0; i < output.size(); ++i) {
        if (output[i] == '\r') continue;
        if (output[i] != '\x1b') {
            text += output[i];
            continue;
        }
        // A sequence opened by ESC [ runs up to a final byte from 0x40 to 0x7E. The inner loop
        // stops on that byte and the outer ++i steps over it, so "\x1b[?1049lHi" gives "Hi". One
        // cut off by the end of the output is dropped.
        if (i + 1 < output.size() && output[i + 1] == '[') {
            i += 2;
            while (i < output.size() && (output[i] < 0x40 || output[i] > 0x7E)) ++i;
        } else {
            // Any other escape is taken to be ESC and one more byte.
            ++i;
        }
    }
    return text;
}

PtyOptions on_terminal(const std::string& term) {
    PtyOptions o;
    o.term = term;
    return o;
}

PtyOptions with_hangup_ignored() {
    PtyOptions o;
    o.ignore_hangup = true;
    return o;
}

PtyOptions with_environment(const std::string& setting) {
    PtyOptions o;
    o.environment = {setting};
    return o;
}

class TerminalHostTest : public testing::Test {
  protected:
    std::string key_log() const { return dir / "keys"; }
    // A log that doesn't exist yet reads as an empty string, so polling may start before the
    // driver has written anything.
    std::string logged_keys() const {
        std::ifstream in(key_log());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits until the driver has logged n keys.
    bool wait_for_keys(size_t n) {
        // Counts newlines, one per logged key. n is the total since the log began, not the number
        // of keys since the last call.
        for (int i = 0; i < TIMEOUT / 10; ++i) {
            std::string log = logged_keys();
            if (static_cast<size_t>(std::count(log.begin(), log.end(), '\n')) >= n) return true;
            usleep(10000);
        }
        return false;
    }

    TempDir dir{false};
};

TEST_F(TerminalHostTest, NothingReachesTheTerminalUntilTheScreenIsUsed) {
    PtyProcess p({TERMINAL_DRIVER, "none"});
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(p.output(), "");
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
}

TEST_F(TerminalHostTest, WithoutATerminalItExplainsAndExitsWithFour) {
    ProgramRun r = run_program(TERMINAL_DRIVER, {"echo"});
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("needs a terminal"), std::string::npos) << r.err;
}

TEST_F(TerminalHostTest, UnknownTerminalTypeExitsWithFourAndChangesNothing) {
    PtyProcess p({TERMINAL_DRIVER, "echo"}, on_terminal("no-such-terminal-type"));
    EXPECT_EQ(p.wait_exit(TIMEOUT), 4);
    EXPECT_NE(p.output().find("no-such-terminal-type"), std::string::npos) << p.output();
    // Not one escape byte may go out, so the complaint has to be plain text on an untouched
    // screen.
    EXPECT_EQ(p.output().find('\x1b'), std::string::npos);
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
}

TEST_F(TerminalHostTest, ScreenIsDrawnAndModesComeBackAfterANormalEnd) {
    PtyProcess p({TERMINAL_DRIVER, "echo"});
    // The prompt shows that the screen is up. Checking the modes or sending a key before it would
    // race with the driver's start.
    ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT)) << p.output();
    EXPECT_NE(p.output().find("\xe2\x98\xba"), std::string::npos) << "code 0x01 shown as its smiley glyph";
    EXPECT_FALSE(same_modes(p.modes(), p.modes_at_start())) << "the program runs in its own modes";
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
}

TEST_F(TerminalHostTest, GlyphsGoOutAsUtf8WhateverTheLocale) {
    for (const char* locale : {"LC_ALL=C", "LC_ALL=POSIX", "LANG=C"}) {
        PtyProcess p({TERMINAL_DRIVER, "echo"}, with_environment(locale));
        ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT)) << locale;
        EXPECT_NE(p.output().find("\xe2\x95\x94"), std::string::npos) << locale << ": code 0xC9";
        p.send("q");
        EXPECT_EQ(p.wait_exit(TIMEOUT), 0) << locale;
    }
}

TEST_F(TerminalHostTest, EndSignalsExitWith128PlusTheSignalAndRestoreTheModes) {
    // Each signal ends its driver, so every round needs a new one. SIGINT, for example, is 2 and
    // must give 130.
    for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        PtyProcess p({TERMINAL_DRIVER, "echo"});
        ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT)) << signo;
        p.signal(signo);
        EXPECT_EQ(p.wait_exit(TIMEOUT), 128 + signo) << signo;
        EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start())) << signo;
    }
}

TEST_F(TerminalHostTest, InterruptKeysSendTheirSignals) {
    struct {
        const char* key;
        int code;
    } cases[] = {{"\x03", 128 + SIGINT}, {"\x1c", 128 + SIGQUIT}};
    for (const auto& c : cases) {
        PtyProcess p({TERMINAL_DRIVER, "echo"});
        ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT));
        p.send(c.key);
        EXPECT_EQ(p.wait_exit(TIMEOUT), c.code);
        EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    }
}

TEST_F(TerminalHostTest, ACrashStillGivesTheTerminalBack) {
    PtyProcess p({TERMINAL_DRIVER, "crash"});
    // Restoring the terminal must not swallow the abort: the status still has to report SIGABRT.
    EXPECT_EQ(p.wait_exit(TIMEOUT), 128 + SIGABRT) << "it still dies of the signal";
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    EXPECT_NE(p.output().find("\x1b[?1049l"), std::string::npos) << "alternate screen left";
}

TEST_F(TerminalHostTest, ALostTerminalEndsTheProgram) {
    PtyProcess hung_up({TERMINAL_DRIVER, "echo"});
    ASSERT_TRUE(hung_up.wait_for("Keys:", TIMEOUT));
    hung_up.hang_up();
    EXPECT_EQ(hung_up.wait_exit(TIMEOUT), 128 + SIGHUP);

    // With SIGHUP ignored (nohup) the end of input itself ends it.
    PtyProcess end_of_input({TERMINAL_DRIVER, "echo"}, with_hangup_ignored());
    ASSERT_TRUE(end_of_input.wait_for("Keys:", TIMEOUT));
    end_of_input.hang_up();
    // Here no signal can end the driver, so it leaves with its own code 5 instead of 128 + SIGHUP.
    EXPECT_EQ(end_of_input.wait_exit(TIMEOUT), 5);
}

TEST_F(TerminalHostTest, KeysArriveAsPcKeyCodes) {
    // The delay is set to 300 ms so that the 30 ms gap in the split sequence below falls well
    // within it.
    PtyProcess p({TERMINAL_DRIVER, "echo", key_log()}, with_environment("ESCDELAY=300"));
    ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT));
    p.send("\x1b[A");
    p.send("\xc3\xa9");
    // Six keys in one write: F1, Shift-F1, Tab, Shift-Tab, Enter and Backspace. With the Up arrow
    // and the e-acute before them, that makes the 8 lines awaited next.
    p.send("\x1bOP\x1b[1;2P\t\x1b[Z\r\x7f");
    ASSERT_TRUE(wait_for_keys(8));
    p.send("\x1b");  // a sequence split over two reads, well inside the delay
    usleep(30000);
    p.send("[B");
    ASSERT_TRUE(wait_for_keys(9));
    p.send("\x1b");  // Esc alone, after the delay
    // Esc must be logged before q is sent, or the q would arrive within the delay and could be
    // read as part of an escape sequence.
    ASSERT_TRUE(wait_for_keys(10));
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    // Each line is the scan code, then the character: Up is 48 with no character, Enter is 1C with
    // 0D. The e-acute comes as code page 437's 82 with scan code 00.
    EXPECT_EQ(logged_keys(), "4800\n0082\n3B00\n5400\n0F09\n0F00\n1C0D\n0E08\n5000\n011B\n1071\n");
}

TEST_F(TerminalHostTest, KeysTypedAheadAreAllDeliveredInOrder) {
    PtyProcess p({TERMINAL_DRIVER, "echo", key_log()});
    ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT));
    // Letters a to p (q ends the driver), with their US scan codes.
    const char* scan_codes = "\x1e\x30\x2e\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19";
    std::string typed, expected;
    for (int i = 0; i < 150; ++i) {  // more than the key queue holds
        typed += static_cast<char>('a' + i % 16);
        char line[8];
        // The first line is 1E61 for 'a' and the sixteenth 1970 for 'p', after which the letters
        // start over. The scan codes are all below 0x80, so a signed char can't widen to more than
        // two hex digits.
        snprintf(line, sizeof line, "%02X%02X\n", scan_codes[i % 16], 'a' + i % 16);
        expected += line;
    }
    // The q goes in the same write, behind the 150 letters, so the driver may only act on it after
    // logging them all. The log is read once the driver has exited, so no polling is needed.
    p.send(typed + "q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(logged_keys(), expected + "1071\n");
}

TEST_F(TerminalHostTest, ResizingToAnySizeRedrawsAndNeverCrashes) {
    PtyProcess p({TERMINAL_DRIVER, "rows"});
    ASSERT_TRUE(p.wait_for("R25", TIMEOUT));
    for (auto [rows, columns] : {std::pair{10, 30}, {1, 1}, {3, 200}, {60, 20}}) {
        p.resize(rows, columns);
        p.settle(100, TIMEOUT);
        // With no time to wait, -1 means that the driver hasn't exited.
        ASSERT_EQ(p.wait_exit(0), -1) << rows << "x" << columns << ": still running";
    }
    // R25 was already drawn at the start, so the wait below must look only at output from here on.
    p.mark();
    p.resize(25, 80);
    EXPECT_TRUE(p.wait_for("R25", TIMEOUT)) << "the last row is back";
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
}

TEST_F(TerminalHostTest, FinalScreenStaysAfterTheEndAndABlankOneLeavesNothing) {
    PtyProcess box({TERMINAL_DRIVER, "box"});
    EXPECT_EQ(box.wait_exit(TIMEOUT), 1);
    // The tail starts at the last switch away from the alternate screen, so it holds just what
    // stays on the normal one. If that sequence never came, substr throws and the test fails.
    std::string tail = box.output().substr(box.output().rfind("\x1b[?1049l"));
    EXPECT_NE(tail.find("Can't open PELKO.COM file."), std::string::npos) << tail;
    EXPECT_TRUE(same_modes(box.modes(), box.modes_at_start()));

    PtyProcess blank({TERMINAL_DRIVER, "blank"});
    EXPECT_EQ(blank.wait_exit(TIMEOUT), 0);
    // Cursor moves and colours may follow the switch, but no text may, and a newline counts as
    // text.
    EXPECT_EQ(visible_text(blank.output().substr(blank.output().rfind("\x1b[?1049l"))), "");
}

}  // namespace
