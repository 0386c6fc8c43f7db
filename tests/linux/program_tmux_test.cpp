// The whole utility in tmux on a sample PELKO.COM, as a person uses it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int TIMEOUT = 10000;
const char* TITLE = "Pelko  Configuration  Utility";
constexpr size_t PATH_AT = in_file(offsetof(ConfigRecord, support_path));
constexpr size_t VERSION_AT = in_file(offsetof(ConfigRecord, version));
constexpr size_t SORT_ASCENDING_AT = in_file(offsetof(ConfigRecord, sort_ascending));
constexpr size_t COLOUR_ATTRIBUTES_AT = in_file(offsetof(ConfigRecord, colour_attributes));

// The UTF-8 text of a row left of a column.
std::string before_column(const std::string& row, int column) {
    size_t at = 0;
    for (int seen = 0; at < row.size() && seen < column; ++seen)
        for (++at; at < row.size() && (row[at] & 0xC0) == 0x80; ++at) {
        }
    return row.substr(0, at);
}

// Whether text ends with the last characters of whole (at least room of
// them, or all of whole), as a view cut at its left edge shows it.
bool ends_with_part(const std::string& text, const std::string& whole, size_t room) {
    size_t length = whole.size() < room ? whole.size() : room;
    for (size_t n = whole.size(); n >= length; --n)
        if (text.size() >= n && text.compare(text.size() - n, n, whole, whole.size() - n, n) == 0) return true;
    return false;
}

bool past_ascii(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

long long now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The state letter of a process, as /proc/PID/stat has it: T when stopped.
char process_state(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t after_name = stat.rfind(')');
    return after_name == std::string::npos || after_name + 2 >= stat.size() ? '?' : stat[after_name + 2];
}

// How long the process took to stop, or -1 when it did not within limit_ms.
long long stopped_within(pid_t pid, int limit_ms) {
    const long long start = now_ms();
    while (now_ms() - start <= limit_ms) {
        if (process_state(pid) == 'T') return now_ms() - start;
        usleep(5000);
    }
    return -1;
}

class ProgramTmuxTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxSession::available()) FAIL() << "tmux is not installed (apt-get install tmux)";
    }

    std::string pelko_com() const { return dir / "PELKO.COM"; }
    void write_sample() const { write_file(pelko_com(), sample_file_bytes()); }
    TmuxSession* start(TmuxOptions options = {}) {
        options.directory = dir.path();
        session = std::make_unique<TmuxSession>(std::vector<std::string>{PELKOCFG}, options);
        return session.get();
    }
    // Opens the path field from the main menu.
    static void open_path_field(TmuxSession* t) {
        ASSERT_TRUE(t->wait_for("Quit Without", TIMEOUT)) << t->screen();
        t->keys({"m"});
        ASSERT_TRUE(t->wait_for("Pelko Path", TIMEOUT)) << t->screen();
        t->keys({"Enter"});
        ASSERT_TRUE(t->wait_for("->C:\\PELKO", TIMEOUT)) << t->screen();
    }
    // The program started from a shell with job control, the terminal's
    // modes saved in modes-before, and a change made that is never saved.
    TmuxSession* program_in_shell(const std::string& command) {
        write_sample();
        TmuxOptions options;
        options.directory = dir.path();
        session = std::make_unique<TmuxSession>(
            std::vector<std::string>{"bash", "--norc", "--noprofile", "-i"}, options);
        TmuxSession* t = session.get();
        t->type("PS1='ready> '\n");
        EXPECT_TRUE(t->wait_for("ready> ", TIMEOUT)) << t->screen();
        t->type("stty -g > modes-before; " + command + "\n");
        EXPECT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
        t->keys({"d", "F1", "Enter"});
        EXPECT_TRUE(t->wait_for(TITLE, TIMEOUT));
        return t;
    }
    // Quits, throwing the change away: exit 0, the shell's modes as before, the file untouched.
    void quit_to_the_shell(TmuxSession* t) {
        t->keys({"q"});
        ASSERT_TRUE(t->wait_for("Quit and throw away changes?", TIMEOUT))
            << "the change survived\n" << t->screen();
        t->keys({"y"});
        ASSERT_TRUE(t->wait_for("ready> ", TIMEOUT)) << t->screen();
        t->type("echo \"exit $?\"; stty -g > modes-after\n");
        EXPECT_TRUE(t->wait_for("exit 0", TIMEOUT)) << t->screen();
        EXPECT_TRUE(t->wait_for("ready> ", TIMEOUT));
        usleep(100000);
        EXPECT_EQ(read_file(dir / "modes-after"), read_file(dir / "modes-before"));
        EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
    }
    // The file as the sample was, with the given bytes changed.
    Bytes sample_with(std::initializer_list<std::pair<size_t, uint8_t>> changes) const {
        Bytes bytes = sample_file_bytes();
        for (auto [at, value] : changes) bytes[at] = value;
        return bytes;
    }

    TempDir dir{false};
    std::unique_ptr<TmuxSession> session;
};

TEST_F(ProgramTmuxTest, ChangeTheSortOrderAndSave) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->keys({"Down", "Up", "m"});  // move the bar, then the hot key of item 2
    ASSERT_TRUE(t->wait_for("ASCENDING", TIMEOUT)) << t->screen();
    for (int i = 0; i < 11; ++i) t->keys({"Down"});  // item 1 to "Sort Order", item 12
    t->keys({"Enter"});
    ASSERT_TRUE(t->wait_for("DESCENDING", TIMEOUT)) << t->screen();
    t->keys({"Escape"});
    ASSERT_TRUE(t->wait_for("Save Configuration and Exit", TIMEOUT)) << t->screen();
    t->keys({"s"});
    ASSERT_TRUE(t->wait_for("Save configuration changes?", TIMEOUT)) << t->screen();
    t->keys({"y"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
    EXPECT_TRUE(t->modes_restored());
    EXPECT_EQ(t->screen().find_first_not_of(" \n"), std::string::npos) << "a blank screen leaves nothing";
    EXPECT_EQ(read_file(pelko_com()), sample_with({{SORT_ASCENDING_AT, 0x00}}));
}

TEST_F(ProgramTmuxTest, TypeAPathWithBackspaceAndANonAsciiCharacter) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->keys({"m"});
    ASSERT_TRUE(t->wait_for("Pelko Path", TIMEOUT)) << t->screen();
    t->keys({"Enter"});  // item 1, the path
    ASSERT_TRUE(t->wait_for("Enter new Pelko directory path", TIMEOUT)) << t->screen();
    for (int i = 0; i < 5; ++i) t->keys({"BSpace"});  // "C:\PELKO" to "C:\"
    t->type("\xc3\xa9");                              // é, stored as 0x82
    t->keys({"Enter"});
    ASSERT_TRUE(t->wait_for("C:\\\xc3\xa9 ", TIMEOUT)) << t->screen();
    // Esc on its own: sent together with the next key it would read as Alt+S.
    t->keys({"Escape"});
    ASSERT_TRUE(t->wait_for("Save Configuration and Exit", TIMEOUT)) << t->screen();
    t->keys({"s", "y"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
    // Each Backspace leaves a NUL where the character was.
    EXPECT_EQ(read_file(pelko_com()), sample_with({{PATH_AT + 3, 0x82},
                                                   {PATH_AT + 4, 0x00},
                                                   {PATH_AT + 5, 0x00},
                                                   {PATH_AT + 6, 0x00},
                                                   {PATH_AT + 7, 0x00}}));
}

TEST_F(ProgramTmuxTest, StepAColourAndKeepIt) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->keys({"d"});
    ASSERT_TRUE(t->wait_for("Exit and keep changes", TIMEOUT)) << t->screen();
    t->keys({"F1", "F2", "Enter"});  // entry 0: 0x0E, background step 0x1E, foreground step 0x1F
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->keys({"s", "y"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
    EXPECT_EQ(read_file(pelko_com()), sample_with({{COLOUR_ATTRIBUTES_AT, 0x1F}}));
}

TEST_F(ProgramTmuxTest, QuitWithoutChangesLeavesTheFileAlone) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->keys({"q"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
    EXPECT_TRUE(t->modes_restored());
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

TEST_F(ProgramTmuxTest, MissingFileMessageStaysReadableAtThePrompt) {
    TmuxSession* t = start();
    EXPECT_EQ(t->wait_exit(TIMEOUT), 1);
    EXPECT_TRUE(t->modes_restored());
    EXPECT_NE(t->screen().find("Can't open PELKO.COM file."), std::string::npos) << t->screen();
    EXPECT_NE(t->screen().find("This file must be in the default drive and directory."), std::string::npos);
}

TEST_F(ProgramTmuxTest, WrongVersionMessageStaysReadableAtThePrompt) {
    Bytes bytes = sample_with({{VERSION_AT, 0x01}});
    write_file(pelko_com(), bytes);
    TmuxSession* t = start();
    EXPECT_EQ(t->wait_exit(TIMEOUT), 3);
    EXPECT_NE(t->screen().find("Program version number is incorrect."), std::string::npos) << t->screen();
    EXPECT_EQ(read_file(pelko_com()), bytes);
}

TEST_F(ProgramTmuxTest, SignalsInTheMainMenuLeaveTheFileUntouched) {
    for (int signo : {SIGINT, SIGTERM, SIGHUP}) {
        write_sample();
        TmuxSession* t = start();
        ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
        t->keys({"d", "F1", "Enter"});  // a change that is never saved
        ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT));
        t->signal(signo);
        EXPECT_EQ(t->wait_exit(TIMEOUT), 128 + signo) << signo;
        EXPECT_TRUE(t->modes_restored()) << signo;
        EXPECT_EQ(read_file(pelko_com()), sample_file_bytes()) << signo;
    }
}

TEST_F(ProgramTmuxTest, CtrlCInTheMainMenu) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->keys({"C-c"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 130);
    EXPECT_TRUE(t->modes_restored());
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

TEST_F(ProgramTmuxTest, ResizeKeepsTheMenuUsable) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    t->resize(50, 12);
    ASSERT_TRUE(t->wait_for("Modify Pelko", TIMEOUT)) << t->screen();
    EXPECT_EQ(t->screen().find("Quit Without"), std::string::npos) << "row 16 does not fit";
    t->resize(80, 25);
    ASSERT_TRUE(t->wait_for("Quit Without Saving Changes", TIMEOUT)) << t->screen();
    t->keys({"q"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
}

// A pasted line break, tab or key sequence neither ends the field nor
// reaches the menu, where "d" and "f" would pick items.
TEST_F(ProgramTmuxTest, APasteIntoThePathFieldTypesItsTextOnly) {
    write_sample();
    TmuxSession* t = start();
    open_path_field(t);
    t->paste("D:\\A B\nCD\r\tdf\x1b[A");
    ASSERT_TRUE(t->wait_for("->C:\\PELKOD:\\ABCDdf ", TIMEOUT)) << "the field takes no blanks\n" << t->screen();
    EXPECT_NE(t->screen().find("Enter new Pelko directory path"), std::string::npos) << "still in the field";
    t->keys({"Enter"});
    ASSERT_TRUE(t->wait_for("C:\\PELKOD:\\ABCDdf ", TIMEOUT)) << t->screen();
    t->keys({"Escape"});
    ASSERT_TRUE(t->wait_for("Save Configuration and Exit", TIMEOUT)) << t->screen();
    t->keys({"s", "y"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 0);
    const std::string path = "C:\\PELKOD:\\ABCDdf";
    Bytes expected = sample_file_bytes();
    for (size_t i = 0; i <= path.size(); ++i) expected[PATH_AT + i] = static_cast<uint8_t>(path.c_str()[i]);
    EXPECT_EQ(read_file(pelko_com()), expected) << "the path, and no setting toggled";
}

// Something else writes to the terminal; Ctrl+L brings back the program's
// screen exactly, in a menu and in a field.
TEST_F(ProgramTmuxTest, CtrlLRepaintsAfterOutsideOutput) {
    write_sample();
    TmuxSession* t = start();
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    for (bool field : {false, true}) {
        if (field) open_path_field(t);
        usleep(200000);
        std::vector<std::vector<ShownCell>> screen = t->cells();
        ShownCursor cursor = t->cursor();
        // Text, colours, a scroll and the line-drawing set as G0.
        std::ofstream(t->pane_tty()) << "\x1b[1;31mgarbage\n\n\x1b(0garbage\r\n" << std::flush;
        ASSERT_TRUE(t->wait_for("garbage", TIMEOUT)) << t->screen();
        t->keys({"C-l"});
        for (int waited = 0; waited < TIMEOUT && screen_difference(t->cells(), screen) != ""; waited += 20)
            usleep(20000);
        EXPECT_EQ(screen_difference(t->cells(), screen), "") << field << "\n" << t->screen();
        EXPECT_EQ(t->cursor().row, cursor.row) << field;
        EXPECT_EQ(t->cursor().column, cursor.column) << field;
        EXPECT_EQ(t->cursor().visible, cursor.visible) << field;
    }
    t->type("x");  // the field still takes keys
    ASSERT_TRUE(t->wait_for("->C:\\PELKOx", TIMEOUT)) << t->screen();
    t->keys({"C-c"});
    EXPECT_EQ(t->wait_exit(TIMEOUT), 130);
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

TEST_F(ProgramTmuxTest, ATerminalThatCannotPlaceTheCursorIsRefused) {
    write_sample();
    TmuxOptions options;
    options.term = "dumb";
    TmuxSession* t = start(options);
    EXPECT_EQ(t->wait_exit(TIMEOUT), 4);
    EXPECT_EQ(t->rows()[0].substr(0, 75),
              "pelkocfg: cannot use the terminal type \"dumb\": it cannot address the cursor");
    EXPECT_EQ(t->screen().find_first_not_of(" \n", t->screen().find('\n')), std::string::npos) << t->screen();
    EXPECT_TRUE(t->modes_restored());
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

// On a terminal smaller than 80x25 the field being typed in stays in sight,
// and so does the notice of the size needed, off the field's row; grown to
// 80x25 the terminal shows what a terminal of that size shows from the start.
TEST_F(ProgramTmuxTest, ASmallTerminalKeepsTheFieldInSightAndTellsTheSizeNeeded) {
    struct {
        int columns, rows;
        const char* notice;
    } sizes[] = {
        {80, 24, "This terminal is 80x24; pelkocfg needs 80x25 to show all of its screen"},
        {60, 15, "Terminal 60x15: pelkocfg needs 80x25"},
        {30, 6, "Needs 80x25, has 30x6"},
    };
    const std::string typed = "\\NEW\\PATH\\TYPED-HERE";
    TmuxSession reference({PELKOCFG}, [&] {
        TmuxOptions options;
        options.directory = dir.path();
        return options;
    }());
    write_sample();
    open_path_field(&reference);
    reference.type(typed);
    ASSERT_TRUE(reference.wait_for(typed, TIMEOUT)) << reference.screen();
    usleep(200000);
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.columns << "x" << size.rows);
        TmuxOptions options;
        options.columns = size.columns;
        options.rows = size.rows;
        TmuxSession* t = start(options);
        ASSERT_TRUE(t->wait_for(size.notice, TIMEOUT)) << t->screen();
        t->keys({"m"});
        ASSERT_TRUE(t->wait_for(size.notice, TIMEOUT)) << t->screen();
        t->keys({"Enter"});
        for (size_t i = 0; i < typed.size(); ++i) {
            t->type(typed.substr(i, 1));
            // The cursor is right of what was typed so far, on a row of its own.
            const std::string typed_so_far = "->C:\\PELKO" + typed.substr(0, i + 1);
            ShownCursor cursor;
            std::vector<std::string> rows;
            for (int waited = 0; waited < TIMEOUT; waited += 20) {
                cursor = t->cursor();
                rows = t->rows();
                if (cursor.row < static_cast<int>(rows.size()) &&
                    ends_with_part(before_column(rows[cursor.row], cursor.column), typed_so_far, 6))
                    break;
                usleep(20000);
            }
            ASSERT_LT(cursor.row, static_cast<int>(rows.size()));
            EXPECT_TRUE(cursor.visible);
            ASSERT_TRUE(ends_with_part(before_column(rows[cursor.row], cursor.column), typed_so_far, 6))
                << typed_so_far << "\n" << t->screen();
            EXPECT_EQ(rows[cursor.row].find(size.notice), std::string::npos) << t->screen();
            EXPECT_NE(t->screen().find(size.notice), std::string::npos) << t->screen();
        }
        t->resize(80, 25);
        for (int waited = 0; waited < TIMEOUT && screen_difference(t->cells(), reference.cells()) != "";
             waited += 20)
            usleep(20000);
        EXPECT_EQ(screen_difference(t->cells(), reference.cells()), "") << t->screen();
        EXPECT_EQ(t->cursor().row, reference.cursor().row);
        EXPECT_EQ(t->cursor().column, reference.cursor().column);
        t->keys({"C-c"});
        EXPECT_EQ(t->wait_exit(TIMEOUT), 130);
    }
}

// Where the locale has no UTF-8 the frames come from the terminal's
// line-drawing set: the same screen, and not one byte past ASCII. The
// arrows are in tmux's set, not in xterm's.
TEST_F(ProgramTmuxTest, InTheCLocaleFramesComeFromTheLineDrawingSet) {
    write_sample();
    for (const char* term : {"tmux-256color", "xterm-256color"}) {
        TmuxOptions options;
        options.term = term;
        options.directory = dir.path();
        TmuxSession utf8({PELKOCFG}, options);
        ASSERT_TRUE(utf8.wait_for(TITLE, TIMEOUT)) << utf8.screen();
        options.environment = {"LC_ALL=C"};
        options.record_output = true;
        TmuxSession* t = start(options);
        ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
        usleep(200000);
        std::vector<std::vector<ShownCell>> expected = utf8.cells();
        if (std::string(term) == "xterm-256color") {
            ASSERT_EQ(expected[24][3].glyph + expected[24][4].glyph, "\u2191\u2193") << utf8.screen();
            expected[24][3].glyph = "^";
            expected[24][4].glyph = "v";
        }
        EXPECT_EQ(screen_difference(t->cells(), expected), "") << term << "\n" << t->screen();
        EXPECT_EQ(t->cells()[0][1].glyph, "\u250c") << term;
        EXPECT_NE(t->screen_with_attributes().find("\x0e"), std::string::npos) << term << ": cells of the line set";
        t->keys({"q"});
        EXPECT_EQ(t->wait_exit(TIMEOUT), 0) << term;
        std::string out = t->output();
        EXPECT_NE(out.find(TITLE), std::string::npos) << term << ": the output was recorded";
        EXPECT_EQ(std::count_if(out.begin(), out.end(), past_ascii), 0)
            << term << ": only ASCII";
    }
}

// What the program leaves at the prompt in the C locale: the message box in
// lines, and the line-drawing set off for what the shell prints next.
TEST_F(ProgramTmuxTest, InTheCLocaleTheMessageAtThePromptLeavesTheLineSetOff) {
    TmuxOptions options;
    options.directory = dir.path();
    TmuxSession t({"bash", "--norc", "--noprofile", "-i"}, options);
    t.type("PS1='ready> '\n");
    ASSERT_TRUE(t.wait_for("ready> ", TIMEOUT)) << t.screen();
    t.type("LC_ALL=C " + std::string(PELKOCFG) + "; echo \"exit $? lqqk\"\n");
    ASSERT_TRUE(t.wait_for("exit 1 lqqk", TIMEOUT)) << t.screen();
    std::vector<std::string> rows = t.rows();
    std::vector<std::vector<ShownCell>> cells = t.cells();
    auto text_of = [&](size_t row) {
        std::string text;
        for (const ShownCell& c : cells[row]) text += c.glyph;
        return text;
    };
    bool message = false, frame = false, echoed = false;
    for (size_t row = 0; row < cells.size(); ++row) {
        std::string text = text_of(row);
        message |= text.find("\u2502  Can't open PELKO.COM file.") != std::string::npos;
        frame |= text.find(" \u250c\u2500\u2500\u2500") == 0;
        echoed |= text.find("exit 1 lqqk") == 0;
    }
    EXPECT_TRUE(message && frame) << "the box in lines\n" << t.screen_with_attributes();
    EXPECT_TRUE(echoed) << "letters after it\n" << t.screen_with_attributes();
}

// Ctrl+Z gives the shell its terminal back as it was; fg brings the program back.
TEST_F(ProgramTmuxTest, CtrlZSuspendsAndTheShellBringsItBack) {
    TmuxSession* t = program_in_shell(PELKOCFG);
    EXPECT_TRUE(t->mouse_reporting());
    t->keys({"C-z"});
    ASSERT_TRUE(t->wait_for("Stopped", TIMEOUT)) << t->screen();
    EXPECT_EQ(t->screen().find(TITLE), std::string::npos) << "the shell's screen is back\n" << t->screen();
    EXPECT_FALSE(t->mouse_reporting()) << "the shell gets the mouse back";
    t->type("stty -g > modes-stopped; fg\n");
    ASSERT_TRUE(t->wait_for(TITLE, TIMEOUT)) << t->screen();
    EXPECT_EQ(read_file(dir / "modes-stopped"), read_file(dir / "modes-before"));
    EXPECT_TRUE(t->mouse_reporting()) << "and fg gives it to the program again";
    quit_to_the_shell(t);
}

// Ctrl+Z while the terminal takes no output, paused (XOFF) or not read at
// all: the program stops at once all the same, the shell gets its modes
// back, and fg draws the screen again.
TEST_F(ProgramTmuxTest, CtrlZStopsAtOnceWhileTheTerminalTakesNoOutput) {
    TmuxSession& t = *program_in_shell("sh -c 'echo $$ > pid; exec \"$0\"' " + std::string(PELKOCFG));
    pid_t pid = 0;
    std::ifstream(dir / "pid") >> pid;
    ASSERT_GT(pid, 0);
    for (bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "terminal paused" : "terminal not read");
        usleep(200000);
        const pid_t server = t.server_pid();
        int tty = open(t.pane_tty().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(tty, 0);
        if (paused) {
            tcflow(tty, TCOOFF);
            t.keys({"Down", "Down"});  // updates that cannot go out
            usleep(200000);
            t.keys({"C-z"});
        } else {
            kill(server, SIGSTOP);
            for (int i = 0; i < 200; ++i) {  // repaints until the terminal's buffer is full
                kill(pid, SIGWINCH);
                usleep(2000);
            }
            usleep(200000);
            kill(pid, SIGTSTP);
        }
        const long long took = stopped_within(pid, 5000);
        if (paused)
            tcflow(tty, TCOON);
        else
            kill(server, SIGCONT);
        close(tty);
        EXPECT_GE(took, 0) << "the program did not stop";
        EXPECT_LT(took, 1000) << "it stopped after " << took << " ms";
        ASSERT_TRUE(t.wait_for("Stopped", TIMEOUT)) << t.screen();
        t.type("stty -g > modes-stopped; clear; fg\n");
        ASSERT_TRUE(t.wait_for(TITLE, TIMEOUT)) << "the screen is back\n" << t.screen();
        EXPECT_EQ(read_file(dir / "modes-stopped"), read_file(dir / "modes-before"));
    }
    quit_to_the_shell(&t);
}

}  // namespace
