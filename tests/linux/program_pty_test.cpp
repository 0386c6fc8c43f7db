// The whole program on a pseudo-terminal: which of its modes touch the terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "app/config_record.h"
#include "tests/support/made_terminals.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int TIMEOUT = 10000;
const int END_WITHIN_MS = 1000;  // how soon a signal must end the program, whatever the output does
const char* const MENU_READY = "Quit Without Saving Changes";

class ProgramPtyTest : public testing::Test {
  protected:
    void SetUp() override { write_file(pelko_com(), sample_file_bytes()); }
    std::string pelko_com() const { return dir / "PELKO.COM"; }
    PtyOptions here() const {
        PtyOptions o;
        o.directory = dir.path();
        return o;
    }
    PtyOptions sized(int rows, int columns) const {
        PtyOptions o = here();
        o.rows = rows;
        o.columns = columns;
        return o;
    }
    // The main menu, after a change of colours that is never saved.
    void changed_in_main_menu(PtyProcess& p) {
        ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
        p.send("d");
        ASSERT_TRUE(p.wait_for("Exit and keep changes", TIMEOUT));
        p.send("\x1bOP\r");
        ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT));
        p.settle(100, TIMEOUT);
    }
    TempDir dir{false};
};

TEST_F(ProgramPtyTest, CommandLineModeNeverTouchesTheTerminal) {
    PtyProcess p({PELKOCFG, "/HD:\\TOOLS"}, here());
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(p.output(), "");
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    Bytes file = read_file(pelko_com());
    const size_t path_at = in_file(offsetof(ConfigRecord, support_path));
    ASSERT_GE(file.size(), path_at + 9);
    EXPECT_EQ(std::string(file.begin() + path_at, file.begin() + path_at + 9), std::string("D:\\TOOLS\0", 9));
}

TEST_F(ProgramPtyTest, InvalidOptionIsOnlyAConsoleLine) {
    PtyProcess p({PELKOCFG, "/X"}, here());
    EXPECT_EQ(p.wait_exit(TIMEOUT), 100);
    EXPECT_EQ(p.output(), "Invalid option: /X\r\n");
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

// Enable with the interactive mode: it takes the screen before it reads the file.
TEST_F(ProgramPtyTest, InteractiveModeWithoutATerminalExitsWithFourAndLeavesTheFile) {
    ProgramRun r = run_program(PELKOCFG, {}, dir.path());
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("needs a terminal"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

// Every signal that would end the program ends it as SIGTERM does: the
// terminal given back, 128 + n, nothing written.
TEST_F(ProgramPtyTest, EveryEndSignalGivesTheTerminalBackAndLeavesTheFile) {
    const int signals[] = {SIGHUP,  SIGINT,    SIGQUIT,  SIGTERM, SIGPIPE, SIGALRM,  SIGUSR1,    SIGUSR2,
                           SIGPOLL, SIGPROF,   SIGVTALRM, SIGXCPU, SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMIN + 7,
                           SIGRTMAX};
    for (int signo : signals) {
        SCOPED_TRACE(testing::Message() << "signal " << signo << " (" << strsignal(signo) << ")");
        PtyProcess p({PELKOCFG}, here());
        changed_in_main_menu(p);
        p.signal(signo);
        EXPECT_EQ(p.wait_exit(TIMEOUT), 128 + signo);
        EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
        EXPECT_FALSE(p.screen().alternate_screen()) << "the shell's screen is back";
        EXPECT_TRUE(p.screen().cursor().visible);
        EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
    }
}

// A file-size limit must fail the save, not end the program, so SIGXFSZ is
// ignored whoever sends it.
TEST_F(ProgramPtyTest, SigxfszFromAnotherProcessIsIgnored) {
    PtyProcess p({PELKOCFG}, here());
    changed_in_main_menu(p);
    p.signal(SIGXFSZ);
    p.settle(200, TIMEOUT);
    EXPECT_EQ(p.wait_exit(0), -1) << "still running";
    p.send("q");
    ASSERT_TRUE(p.wait_for("Quit and throw away changes?", TIMEOUT)) << p.screen().text();
    p.send("y");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
}

// Repaints until the terminal's buffer is full and the program cannot write.
void stall_output(PtyProcess& p) {
    size_t unread = 0;
    for (int i = 0; i < 400; ++i) {
        p.resize(i % 2 ? 24 : 25, 80);
        usleep(2000);
        size_t now = p.unread_output();
        if (i > 50 && now == unread) break;
        unread = now;
    }
    usleep(100000);
}

TEST_F(ProgramPtyTest, SignalsEndTheProgramWhileTheTerminalReadsNothing) {
    for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(testing::Message() << "signal " << signo);
        PtyProcess p({PELKOCFG}, here());
        changed_in_main_menu(p);
        stall_output(p);
        ASSERT_GT(p.unread_output(), 1000u) << "the output backs up";
        p.signal(signo);
        EXPECT_EQ(p.wait_exit(END_WITHIN_MS, false), 128 + signo);
        EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
        // What was stuck is dropped, so that the terminal gets its reset.
        EXPECT_EQ(p.wait_exit(TIMEOUT), 128 + signo);
        EXPECT_FALSE(p.screen().alternate_screen()) << "the shell's screen is back";
        EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
    }
}

TEST_F(ProgramPtyTest, ASignalEndsTheProgramWhileTheTerminalIsPaused) {
    PtyProcess p({PELKOCFG}, here());
    changed_in_main_menu(p);
    p.pause_output(true);
    p.send("\x1b[B\x1b[B");  // updates that cannot go out
    usleep(200000);
    p.signal(SIGTERM);
    EXPECT_EQ(p.wait_exit(END_WITHIN_MS, false), 128 + SIGTERM);
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    p.pause_output(false);
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

// The screen is 80x25 whatever the terminal says it is.
TEST_F(ProgramPtyTest, StartsAndRunsAtAnySizeTheTerminalReports) {
    const std::pair<int, int> sizes[] = {{40000, 80}, {25, 40000}, {32768, 32768}, {65535, 65535},
                                         {10000, 10000}, {0, 0}};
    for (auto [rows, columns] : sizes) {
        SCOPED_TRACE(testing::Message() << rows << "x" << columns);
        PtyProcess p({PELKOCFG}, sized(rows, columns));
        ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
        p.send("q");
        EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
        EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    }
}

TEST_F(ProgramPtyTest, ResizingToAnySizeKeepsTheMenu) {
    PtyProcess p({PELKOCFG}, here());
    ASSERT_TRUE(p.wait_for(MENU_READY, TIMEOUT));
    const std::pair<int, int> sizes[] = {{32768, 80}, {25, 32768}, {32768, 32768}, {40000, 80},
                                         {0, 0},      {65535, 65535}, {1, 1}};
    for (auto [rows, columns] : sizes) {
        p.resize(rows, columns);
        p.settle(100, TIMEOUT);
        ASSERT_EQ(p.wait_exit(0), -1) << rows << "x" << columns << ": still running";
    }
    p.resize(25, 80);
    EXPECT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << "the whole menu is back";
    p.send("q");
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
}

TEST_F(ProgramPtyTest, AnUnusableTerminalTypeIsNamedInAVisibleForm) {
    PtyOptions options = here();
    options.term = "\x1b[31mred\x1b]0;title\x07";
    PtyProcess p({PELKOCFG}, options);
    EXPECT_EQ(p.wait_exit(TIMEOUT), 4);
    EXPECT_TRUE(p.screen().shows("cannot use the terminal type \"\\x1B[31mred\\x1B]0;title\\x07\""))
        << p.screen().text();
    EXPECT_EQ(p.output().find_first_of("\x1b\x07"), std::string::npos) << "no control byte of it reaches the terminal";
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
}

// A terminfo entry of the user's own, or a damaged one, whose strings take
// texts where the program gives numbers: a type left without cursor
// addressing is refused as ever, one left without colours is drawn in
// monochrome, and --show prints plain text. Nothing crashes.
TEST_F(ProgramPtyTest, ADamagedTerminfoEntryNeverCrashesTheProgram) {
    TempDir entries(false);
    ASSERT_TRUE(make_terminfo_entries(entries.path())) << "tic failed";
    struct {
        const char* term;
        int interactive;  // exit code, after q where it runs
        const char* said;
        const char* shown;  // by --show
    } rows[] = {
        {"pelko-text-cup", 4,
         "pelkocfg: cannot use the terminal type \"pelko-text-cup\": it cannot address the cursor",
         "colour_attributes = 0E 03 70 8E 0F 03 70 8E\r\n"},
        {"pelko-text-colours", 0, "", "colour_attributes = 0E 03 70 8E 0F 03 70 8E\r\n"},
        {"pelko-third-parameter", 0, "", "colour_attributes = 0E \x1b[33;40mXx 03 \x1b[36;40mXx"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.term);
        PtyOptions options = here();
        options.term = row.term;
        options.environment = {"TERMINFO=" + entries.path()};
        {
            PtyProcess p({PELKOCFG}, options);
            if (row.interactive == 0) {
                EXPECT_TRUE(p.wait_for(MENU_READY, TIMEOUT)) << p.screen().text();
                p.send("q");
            }
            EXPECT_EQ(p.wait_exit(TIMEOUT), row.interactive) << p.output();
            EXPECT_NE(p.output().find(row.said), std::string::npos) << p.output();
            EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
        }
        PtyProcess show({PELKOCFG, "--show"}, options);
        EXPECT_EQ(show.wait_exit(TIMEOUT), 0) << show.output();
        EXPECT_NE(show.output().find(row.shown), std::string::npos) << show.output();
    }
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

}  // namespace
