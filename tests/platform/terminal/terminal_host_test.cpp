// The terminal host in a pseudo-terminal, driven through terminal_driver.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/made_terminals.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// Starts the driver in a pseudo-terminal, acts on it as a user or the system would (bytes,
// signals, new sizes, a hang-up), and compares the emulated screen, the raw output, the terminal
// modes and the exit code with what is expected. Tests in echo mode wait for "Keys:" before they
// send anything, because the driver reads keys only after drawing that label. Where the exact keys
// matter, the test hands the driver a log path from the fixture and compares its lines, each a PC
// key code in hex. A "q" ends the echo and rows modes, so it is sent last. TIMEOUT is in
// milliseconds.
const int TIMEOUT = 10000;

// The glyph the echo driver's table shows for a code page 437 code.
std::string glyph_of(const PtyProcess& p, int code) { return p.screen().cell(1 + code / 64, code % 64).glyph; }

// The glyphs of codes C0h to CFh through the line-drawing set, as the
// terminal shows its characters "mvwtqnttmlvwtqnv".
const char* const LINES_C0_TO_CF[16] = {"\u2514", "\u2534", "\u252c", "\u251c", "\u2500", "\u253c", "\u251c", "\u251c",
                                        "\u2514", "\u250c", "\u2534", "\u252c", "\u251c", "\u2500", "\u253c", "\u2534"};

// The line-drawing set has single lines only, so double frames lose their second line: code C9h,
// index 9, must show as U+250C and not as U+2554.
void expect_frames_from_the_line_set(const PtyProcess& p, const std::string& name) {
    for (int code = 0xC0; code <= 0xCF; ++code)
        EXPECT_EQ(glyph_of(p, code), LINES_C0_TO_CF[code - 0xC0]) << name << ": code " << std::hex << code;
}

// The cast matters where char is signed: byte E2h would be negative there and would never compare
// as 80h or more.
bool past_ascii(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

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

// The setting replaces the whole list in the options, so a test that needs two settings has to
// fill in the list itself.
PtyOptions with_environment(const std::string& setting) {
    PtyOptions o;
    o.environment = {setting};
    return o;
}

// googletest makes a new fixture object for each test, so a key log never carries lines over from
// the test before.
class TerminalHostTest : public testing::Test {
  protected:
    // This is only a path. The driver creates the file, in append mode, when the path is passed as
    // its second argument.
    std::string key_log() const { return dir / "keys"; }
    // The file is opened afresh on every call, so lines added since the last call are seen. A log
    // that doesn't exist yet reads as an empty string.
    std::string logged_keys() const {
        std::ifstream in(key_log());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits until the driver has logged n keys.
    bool wait_for_keys(size_t n) {
        // 1000 tries 10 ms apart make up the 10 seconds of TIMEOUT. The driver flushes after each
        // line, so counting newlines counts finished entries. More than n also passes, which is
        // why tests compare the whole log afterwards.
        for (int i = 0; i < TIMEOUT / 10; ++i) {
            std::string log = logged_keys();
            if (static_cast<size_t>(std::count(log.begin(), log.end(), '\n')) >= n) return true;
            usleep(10000);
        }
        return false;
    }

    TempDir dir{false};
};

// In this mode the driver exits before its first video call, so even one byte of output would mean
// that the host starts up by itself.
TEST_F(TerminalHostTest, NothingReachesTheTerminalUntilTheScreenIsUsed) {
    PtyProcess p({TERMINAL_DRIVER, "none"});
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(p.output(), "");
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
}

// Asking whether there is a mouse only looks: it takes nothing over.
TEST_F(TerminalHostTest, AskingForTheMouseTouchesNothing) {
    // The driver exits with 3 as soon as either question is answered yes, so 0 shows that both
    // were asked and both answered no.
    PtyProcess p({TERMINAL_DRIVER, "mouse-query"});
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0) << "no session, so no mouse";
    EXPECT_EQ(p.output(), "");
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
}

TEST_F(TerminalHostTest, WithoutATerminalItExplainsAndExitsWithFour) {
    ProgramRun r = run_program(TERMINAL_DRIVER, {"echo"});
    EXPECT_EQ(r.exit_code, 4);
    // The explanation belongs on standard error alone; standard output must stay empty even when
    // the start is refused.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("needs a terminal"), std::string::npos) << r.err;
}

TEST_F(TerminalHostTest, UnknownTerminalTypeExitsWithFourAndChangesNothing) {
    PtyProcess p({TERMINAL_DRIVER, "echo"}, on_terminal("no-such-terminal-type"));
    EXPECT_EQ(p.wait_exit(TIMEOUT), 4);
    EXPECT_TRUE(p.screen().shows("no-such-terminal-type")) << p.screen().text();
    // Without a single ESC in the output, no screen set-up can have been sent before the type was
    // refused.
    EXPECT_EQ(p.output().find('\x1b'), std::string::npos);
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
}

TEST_F(TerminalHostTest, ScreenIsDrawnAndModesComeBackAfterANormalEnd) {
    PtyProcess p({TERMINAL_DRIVER, "echo"});
    ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT)) << p.screen().text();
    EXPECT_EQ(glyph_of(p, 0x01), "\xe2\x98\xba") << "code 0x01 shown as its smiley glyph";
    // Without this check the comparison after the exit would also pass for a host that never
    // changed the modes at all.
    EXPECT_FALSE(same_modes(p.modes(), p.modes_at_start())) << "the program runs in its own modes";
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
}

// Each case is one way for the environment to name a character set. LC_ALL wins over LANG, so
// LC_ALL=C with LANG=C.UTF-8 must still give ASCII. For a locale that isn't installed, the suffix
// of its name decides.
TEST_F(TerminalHostTest, GlyphsGoOutInTheLocalesCharacterSet) {
    struct {
        std::vector<std::string> environment;
        bool utf8;
    } cases[] = {
        {{}, true},  // C.UTF-8
        {{"LC_ALL=C"}, false},
        {{"LC_ALL=POSIX"}, false},
        {{"LANG=C"}, false},
        {{"LC_CTYPE=C"}, false},
        {{"LC_ALL=C", "LANG=C.UTF-8"}, false},
        {{"LANG=xx_XX.UTF-8"}, true},  // not installed: its name tells
        {{"LANG=xx_XX.ISO-8859-15"}, false},
    };
    for (const auto& c : cases) {
        PtyOptions options;
        options.environment = c.environment;
        std::string name = c.environment.empty() ? "default" : c.environment[0];
        PtyProcess p({TERMINAL_DRIVER, "echo"}, options);
        ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT)) << name;
        // The label may be read before the rest of the first drawing has arrived, so the glyph
        // checks wait for the output to pause.
        p.settle(50, TIMEOUT);
        // Code C9h tells the two ways apart: U+2554, a double corner, in UTF-8, but U+250C, a
        // single one, through the line-drawing set.
        if (c.utf8)
            EXPECT_EQ(glyph_of(p, 0xC9), "\xe2\x95\x94") << name << ": code 0xC9";
        else
            expect_frames_from_the_line_set(p, name);
        p.send("q");
        EXPECT_EQ(p.wait_exit(TIMEOUT), 0) << name;
        const std::string& out = p.output();
        if (c.utf8) {
            // ESC ( 0 switches the terminal to the line-drawing set, which UTF-8 output has no
            // need of.
            EXPECT_EQ(out.find("\x1b(0"), std::string::npos) << name << ": no line-drawing set";
            continue;
        }
        EXPECT_EQ(std::count_if(out.begin(), out.end(), past_ascii), 0) << name << ": only ASCII";
        // While the set is on, the letter q shows as a horizontal line. Getting a plain q back
        // shows that the shell's text would be readable after the exit.
        EXPECT_EQ(p.screen().probe('q'), "q") << name << ": the set is off at the end";
    }
}

// In an ISO-8859-1 locale the terminal shows that set: letters it has are
// sent as its bytes, frames through the line-drawing set, never UTF-8.
TEST_F(TerminalHostTest, GlyphsInALatin1Locale) {
    // The locale is built in the test's own directory and found through LOCPATH, so the machine
    // needs localedef but not the locale itself.
    ASSERT_TRUE(make_latin1_locale(dir.path())) << "localedef failed (apt-get install locales)";
    PtyOptions options;
    options.environment = {"LOCPATH=" + dir.path(), std::string("LC_ALL=") + LATIN1_LOCALE};
    options.latin1 = true;
    PtyProcess p({TERMINAL_DRIVER, "echo"}, options);
    ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT));
    p.settle(50, TIMEOUT);
    std::string letters;
    // These seven letters exist in both sets at different places: 81h is a u with diaeresis, which
    // ISO-8859-1 has at FCh. A code sent without conversion would not show as its letter.
    for (int code = 0x81; code <= 0x87; ++code) letters += glyph_of(p, code);
    EXPECT_EQ(letters, "\u00fc\u00e9\u00e2\u00e4\u00e0\u00e5\u00e7") << "codes 81h to 87h";
    expect_frames_from_the_line_set(p, "ISO-8859-1");
    const std::string& out = p.output();
    // Bytes 80h to 9Fh are control codes in ISO-8859-1. A raw code page 437 byte such as 81h would
    // land among them.
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](char b) {
                  unsigned char c = static_cast<unsigned char>(b);
                  return c >= 0x80 && c < 0xA0;
              }),
              0)
        << "no C1 control bytes";
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
}

// Ctrl+L draws everything again after a clear, and the program never sees it.
TEST_F(TerminalHostTest, CtrlLRedrawsTheWholeScreen) {
    PtyProcess p({TERMINAL_DRIVER, "echo", key_log()});
    ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT));
    p.send("a");
    ASSERT_TRUE(wait_for_keys(1));
    p.settle(50, TIMEOUT);
    // The picture is taken after the key has been echoed, so it includes "Keys: 1E61" and can be
    // compared cell by cell with the redrawn screen.
    const auto drawn = p.screen().cells();
    // Something else writes to the terminal: text, colours, a scroll, the paste mode and the mouse off.
    p.screen().play("\x1b[1;31mgarbage\n\n\x1b(0garbage\r\n\x1b[?2004l\x1b[?1000l\x1b[H\x1b[2J");
    // The damage must really have wiped the label; otherwise the wait after Ctrl+L would succeed
    // on the old picture.
    ASSERT_FALSE(p.screen().shows("Keys: 1E61"));
    p.send("\x0c");
    ASSERT_TRUE(p.wait_for("Keys: 1E61", TIMEOUT)) << "the last key shown again\n" << p.screen().text();
    p.settle(50, TIMEOUT);
    EXPECT_EQ(screen_difference(p.screen().cells(), drawn), "") << p.screen().text();
    EXPECT_TRUE(p.screen().paste_mode()) << "the paste mode set again";
    EXPECT_TRUE(p.screen().mouse_reporting()) << "the mouse's reports too";
    // In the CSI form, 108 is the letter l and modifier 5 stands for Ctrl (1 plus 4). The log must
    // then hold a, b and q, with no entry for either Ctrl+L.
    p.send("b\x1b[27;5;108~q");  // Ctrl+L as a CSI key too
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(logged_keys(), "1E61\n3062\n1071\n");
}

// The terminal is asked for bracketed paste, and a paste types its
// printable characters only; the mode is off again however the program ends.
TEST_F(TerminalHostTest, PasteIsBracketedAndTypesOnlyText) {
    PtyProcess p({TERMINAL_DRIVER, "echo", key_log()});
    ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT));
    EXPECT_TRUE(p.screen().paste_mode());
    EXPECT_TRUE(p.screen().mouse_reporting()) << "an xterm reports the mouse, from the start";
    // Of the pasted bytes only a and b may arrive: the line end, the tab, the cursor key, the lone
    // ESC and the DEL are all dropped. The carriage return behind the end mark is typed, so it
    // counts as Enter, 1C0D.
    p.send("\x1b[200~a\r\n\tb\x1b[B\x1b\x7f\x1b[201~\r");
    ASSERT_TRUE(wait_for_keys(3));
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(logged_keys(), "1E61\n3062\n1C0D\n1071\n");
    EXPECT_FALSE(p.screen().paste_mode());
    EXPECT_FALSE(p.screen().mouse_reporting());
}

TEST_F(TerminalHostTest, TerminalsThatCannotPlaceTheCursorOrClearAreRefused) {
    ASSERT_TRUE(make_terminfo_entries(dir.path())) << "tic failed";
    struct {
        const char* term;
        const char* reason;
    } cases[] = {
        {"dumb", "it cannot address the cursor"},
        {"pelko-no-cup", "it cannot address the cursor"},
        {"pelko-no-clear", "it cannot clear the screen"},
    };
    for (const auto& c : cases) {
        PtyOptions options;
        options.term = c.term;
        options.environment = {"TERMINFO=" + dir.path()};
        PtyProcess p({TERMINAL_DRIVER, "echo"}, options);
        EXPECT_EQ(p.wait_exit(TIMEOUT), 4) << c.term;
        // Comparing the whole output, not searching in it, also rules out any control sequence
        // before or after the message.
        EXPECT_EQ(p.output(), "pelkocfg: cannot use the terminal type \"" + std::string(c.term) + "\": " + c.reason +
                                  "\r\n")
            << c.term;
        EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start())) << c.term;
    }
}

// SIGTERM is 15, so it must give 143. Each signal needs its own process, and the modes are
// compared only once that process has ended.
TEST_F(TerminalHostTest, EndSignalsExitWith128PlusTheSignalAndRestoreTheModes) {
    for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        PtyProcess p({TERMINAL_DRIVER, "echo"});
        ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT)) << signo;
        p.signal(signo);
        EXPECT_EQ(p.wait_exit(TIMEOUT), 128 + signo) << signo;
        EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start())) << signo;
        EXPECT_FALSE(p.screen().paste_mode()) << signo;
        EXPECT_FALSE(p.screen().mouse_reporting()) << signo;
        EXPECT_FALSE(p.screen().alternate_screen()) << signo;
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

// The driver draws its box and then calls abort, so process_exit never runs and the terminal has
// to be given back on the way out of the crash.
TEST_F(TerminalHostTest, ACrashStillGivesTheTerminalBack) {
    PtyProcess p({TERMINAL_DRIVER, "crash"});
    EXPECT_EQ(p.wait_exit(TIMEOUT), 128 + SIGABRT) << "it still dies of the signal";
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    EXPECT_FALSE(p.screen().alternate_screen()) << "alternate screen left";
    EXPECT_FALSE(p.screen().paste_mode());
    EXPECT_FALSE(p.screen().mouse_reporting());
}

// However long the entry's leave sequences are, an end signal or a crash
// sends all of them.
TEST_F(TerminalHostTest, LongLeaveSequencesAreSentWholeAtASignalOrACrash) {
    ASSERT_TRUE(make_terminfo_entries(dir.path())) << "tic failed";
    const struct {
        const char* mode;
        int signo;  // sent once the screen is up; 0: none
        int code;
    } cases[] = {
        {"echo", SIGTERM, 128 + SIGTERM}, {"echo", SIGHUP, 128 + SIGHUP}, {"crash", 0, 128 + SIGABRT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode + std::string(" ") + std::to_string(c.signo));
        PtyOptions options;
        options.term = "pelko-long-leave";
        options.environment = {"TERMINFO=" + dir.path()};
        PtyProcess p({TERMINAL_DRIVER, c.mode}, options);
        // The crash case aborts by itself and never shows "Keys:", so only the cases with a signal
        // wait for it. They also check that the mouse and the alternate screen are on, since the
        // checks for off would prove nothing otherwise.
        if (c.signo != 0) {
            ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT));
            ASSERT_TRUE(p.screen().mouse_reporting());
            ASSERT_TRUE(p.screen().alternate_screen());
            p.signal(c.signo);
        }
        EXPECT_EQ(p.wait_exit(TIMEOUT), c.code);
        EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
        EXPECT_FALSE(p.screen().mouse_reporting());
        EXPECT_FALSE(p.screen().alternate_screen());
        EXPECT_FALSE(p.screen().paste_mode());
        EXPECT_TRUE(p.screen().cursor().visible);
    }
}

// The two ways to lose the terminal have their own exit codes: 129 when SIGHUP arrives, and 5 when
// that signal is ignored and reading finds the end of input.
TEST_F(TerminalHostTest, ALostTerminalEndsTheProgram) {
    PtyProcess hung_up({TERMINAL_DRIVER, "echo"});
    ASSERT_TRUE(hung_up.wait_for("Keys:", TIMEOUT));
    hung_up.hang_up();
    EXPECT_EQ(hung_up.wait_exit(TIMEOUT), 128 + SIGHUP);

    // With SIGHUP ignored (nohup) the end of input itself ends it.
    PtyProcess end_of_input({TERMINAL_DRIVER, "echo"}, with_hangup_ignored());
    ASSERT_TRUE(end_of_input.wait_for("Keys:", TIMEOUT));
    end_of_input.hang_up();
    EXPECT_EQ(end_of_input.wait_exit(TIMEOUT), 5);
}

TEST_F(TerminalHostTest, KeysArriveAsPcKeyCodes) {
    // The delay is raised from the default 100 ms, so that the 30 ms pause inside a sequence stays
    // well within it on a busy machine too.
    PtyProcess p({TERMINAL_DRIVER, "echo", key_log()}, with_environment("ESCDELAY=300"));
    ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT));
    p.send("\x1b[A");
    p.send("\xc3\xa9");
    p.send("\x1bOP\x1b[1;2P\t\x1b[Z\r\x7f");
    // Up, é (0082, with no scan code), F1, Shift+F1, Tab, Shift+Tab, Enter and Backspace make
    // eight. They must be through before the next ESC is sent, to keep its timing apart.
    ASSERT_TRUE(wait_for_keys(8));
    p.send("\x1b");  // a sequence split over two reads, well inside the delay
    usleep(30000);
    p.send("[B");
    ASSERT_TRUE(wait_for_keys(9));
    p.send("\x1b");  // Esc alone, after the delay
    // The q must wait until Esc has been logged: sent within the delay, it would join the ESC as
    // an Alt key and the driver would not end.
    ASSERT_TRUE(wait_for_keys(10));
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(logged_keys(), "4800\n0082\n3B00\n5400\n0F09\n0F00\n1C0D\n0E08\n5000\n011B\n1071\n");
}

// A program that never resets the mouse driver takes no act of the mouse:
// the terminal's reports are dropped, and never hold up the keys behind them.
TEST_F(TerminalHostTest, ReportsForAProgramThatNeverAsksForTheMouseHoldNothingUp) {
    PtyProcess p({TERMINAL_DRIVER, "echo", key_log()});
    ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT));
    // A press and a wheel turn in the SGR form come before a. The older form before b has three
    // bytes after ESC [ M, here a space, + and %; taken for keys, they would show up in the log.
    p.send("\x1b[<0;5;5M\x1b[<65;5;5Ma\x1b[M +%b");
    ASSERT_TRUE(wait_for_keys(2));
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(logged_keys(), "1E61\n3062\n1071\n");
}

TEST_F(TerminalHostTest, KeysTypedAheadAreAllDeliveredInOrder) {
    PtyProcess p({TERMINAL_DRIVER, "echo", key_log()});
    ASSERT_TRUE(p.wait_for("Keys:", TIMEOUT));
    // Letters a to p (q ends the driver), with their US scan codes.
    const char* scan_codes = "\x1e\x30\x2e\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19";
    std::string typed, expected;
    // The letters repeat every 16, so a comes again at i = 16 and q never occurs before the end.
    // Entry 0 is expected as 1E61: scan code 1Eh, then the letter 61h.
    for (int i = 0; i < 150; ++i) {  // more than the key queue holds
        typed += static_cast<char>('a' + i % 16);
        char line[8];
        snprintf(line, sizeof line, "%02X%02X\n", scan_codes[i % 16], 'a' + i % 16);
        expected += line;
    }
    p.send(typed + "q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(logged_keys(), expected + "1071\n");
}

TEST_F(TerminalHostTest, ResizingToAnySizeRedrawsAndNeverCrashes) {
    PtyProcess p({TERMINAL_DRIVER, "rows"});
    ASSERT_TRUE(p.wait_for("R25", TIMEOUT));
    // The pairs are rows, then columns. A size of 1 by 1 leaves no room for any layout, and 3 by
    // 200 is too low but wider than the screen.
    for (auto [rows, columns] : {std::pair{10, 30}, {1, 1}, {3, 200}, {60, 20}}) {
        p.resize(rows, columns);
        p.settle(100, TIMEOUT);
        // A wait of 0 ms only looks; -1 means that the process has not ended.
        ASSERT_EQ(p.wait_exit(0), -1) << rows << "x" << columns << ": still running";
    }
    p.resize(25, 80);
    EXPECT_TRUE(p.wait_for("R25", TIMEOUT)) << "the last row is back";
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
}

TEST_F(TerminalHostTest, FinalScreenStaysAfterTheEndAndABlankOneLeavesNothing) {
    // The driver exits right after drawing the box, so the message can only be read if it is still
    // there once the alternate screen has been left.
    PtyProcess box({TERMINAL_DRIVER, "box"});
    EXPECT_EQ(box.wait_exit(TIMEOUT), 1);
    EXPECT_FALSE(box.screen().alternate_screen());
    EXPECT_TRUE(box.screen().shows("\u2551 Can't open PELKO.COM file. \u2551")) << box.screen().text();
    EXPECT_TRUE(same_modes(box.modes(), box.modes_at_start()));

    PtyProcess blank({TERMINAL_DRIVER, "blank"});
    EXPECT_EQ(blank.wait_exit(TIMEOUT), 0);
    EXPECT_FALSE(blank.screen().alternate_screen());
    EXPECT_TRUE(blank.screen().blank()) << blank.screen().text();
}

}  // namespace
