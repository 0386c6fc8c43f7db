// pelkocfg.exe under wine in an 80x25 tmux pane, as a person uses it: the
// interactive key scripts typed at it, held to the memory host (the screen's
// text and colours as the pane shows them, the exit code, the file's
// bytes), and the console given back after each end.
//
// What wine cannot show, and so is not replayed here: the mouse (wine asks
// the terminal for no mouse reports), Home and End (tmux's give no key),
// Ctrl+C (it never reaches the program), a paste (it arrives as typed keys),
// the grey cursor keys' own codes, and the video modes of a PC (a console
// has one).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/common/cp437.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/process_capture.h"
#include "platform/memory/run.h"
#include "tests/support/fresh_run.h"
#include "tests/support/key_scripts.h"
#include "tests/support/tmux_session.h"
#include "tests/windows/windows_run.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int TIMEOUT = 20000;
const char* const BEFORE = "before pelkocfg";

struct MemoryEnd {
    int code;
    Bytes screen;  // the 4000 bytes shown at the end
    std::optional<Bytes> file;
};

void run_entry(void*) {
    static const char* const argv[] = {"PELKOCFG.COM", nullptr};
    program_entry(1, argv);
}

MemoryEnd on_memory_host(const KeyScript& s, const Keys& keys) {
    fresh_run(MODE_CO80);
    memory_files_reset();
    console_clear();
    if (s.file) memory_file_create("PELKO.COM", *s.file, s.read_only);
    // The console draws its own pointer: no driver's cursor in video memory.
    memory_mouse_install(MEMORY_MOUSE_NONE);
    push_script(keys);
    MemoryEnd end;
    end.code = memory_run(run_entry, nullptr);
    const uint8_t* buffer = memory_buffer();
    end.screen.assign(buffer, buffer + SCREEN_BYTES);
    if (memory_file_exists()) end.file = memory_file_bytes();
    return end;
}

// PC colours in the ANSI order a console writes them in: red and blue swap.
int ansi_colour(int pc) { return (pc & 0x0A) | (pc & 1) << 2 | (pc & 4) >> 2; }

std::vector<std::vector<ShownCell>> as_shown(const Bytes& screen) {
    std::vector<std::vector<ShownCell>> rows(SCREEN_ROWS, std::vector<ShownCell>(SCREEN_COLUMNS));
    for (int row = 0; row < SCREEN_ROWS; ++row)
        for (int column = 0; column < SCREEN_COLUMNS; ++column) {
            const size_t at = static_cast<size_t>(row * SCREEN_ROW_BYTES + column * 2);
            ShownCell& cell = rows[row][column];
            const uint8_t code = screen[at] == 0 ? ' ' : screen[at];
            char utf8[4];
            cell.glyph.assign(utf8, static_cast<size_t>(utf8_encode(cp437_to_unicode(code), utf8)));
            cell.foreground = ansi_colour(screen[at + 1] & 0x0F);
            cell.background = ansi_colour(screen[at + 1] >> 4);
        }
    return rows;
}

// The pane's own colours, which wine leaves where a cell has the console's
// first attribute, are grey on black as the PC's 07h.
std::vector<std::vector<ShownCell>> as_console(std::vector<std::vector<ShownCell>> rows) {
    for (auto& row : rows)
        for (ShownCell& cell : row) {
            if (cell.foreground < 0) cell.foreground = 7;
            if (cell.background < 0) cell.background = 0;
        }
    return rows;
}

// What tmux types for a key, or "" for one the test cannot type under wine.
std::string key_name(KeyCode key) {
    switch (key) {
        case KEY_ESC:
            return "Escape";
        case KEY_ENTER:
            return "Enter";
        case KEY_BACKSPACE:
            return "BSpace";
        case KEY_TAB:
            return "Tab";
        case KEY_UP:
            return "Up";
        case KEY_DOWN:
            return "Down";
        case KEY_LEFT:
            return "Left";
        case KEY_RIGHT:
            return "Right";
        case KEY_PGUP:
            return "PPage";
        case KEY_PGDN:
            return "NPage";
        default:
            break;
    }
    if (key_scan(key) >= SCAN_F1 && key_scan(key) <= SCAN_F10 && key_char(key) == 0)
        return "F" + std::to_string(key_scan(key) - SCAN_F1 + 1);
    return "";
}

bool typable(KeyCode key) {
    return !key_name(key).empty() ||
           (key_char(key) >= 0x20 && key_char(key) < 0x7F && us_key_code(key_char(key)) == key);
}

// The scripts a console under wine can be given: keys alone, a colour
// machine, no start mode, no arguments (the shell programs refuse -X).
bool replayable(const KeyScript& s) {
    if (s.machine_mode != MODE_CO80 || s.start_mode >= 0 || !s.arguments.empty()) return false;
    for (KeyCode key : s.keys)
        if (!typable(key)) return false;
    return true;
}

class WindowsPane {
  public:
    WindowsPane(const std::string& directory) : session(command(), options(directory)) {}

    void send(KeyCode key) {
        const std::string name = key_name(key);
        if (!name.empty())
            session.keys({name});
        else
            session.type(std::string(1, static_cast<char>(key_char(key))));
        // Wine reads an Esc with a key right after it as Alt and that key.
        if (key == KEY_ESC) usleep(150000);
    }

    // Waits until the pane shows the screen, or says where it last differed.
    std::string wait_for_screen(const Bytes& screen) {
        const auto expected = as_shown(screen);
        std::string difference;
        for (int waited = 0; waited < TIMEOUT; waited += 50) {
            difference = screen_difference(as_console(session.cells()), expected);
            if (difference.empty()) return "";
            usleep(50000);
        }
        return difference + "\n" + session.screen();
    }

    TmuxSession session;

  private:
    static std::vector<std::string> command() {
        std::vector<std::string> argv = {"/bin/sh", "-c",
                                         std::string("printf '%s\\n' '") + BEFORE + "'; exec \"$@\"", "sh"};
        for (const std::string& word : windows_command({})) argv.push_back(word);
        return argv;
    }
    static TmuxOptions options(const std::string& directory) {
        TmuxOptions o;
        o.directory = directory;
        o.environment = wine_environment();
        return o;
    }
};

class WindowsProgram : public testing::TestWithParam<KeyScript> {};

TEST_P(WindowsProgram, ReplaysTheScriptAsTheMemoryHost) {
    const KeyScript& s = GetParam();
    SCOPED_TRACE(s.what);
    if (!TmuxSession::available()) FAIL() << "tmux is not installed (apt-get install tmux)";
    const bool ends = s.expected_code != RUN_KEYS_EXHAUSTED;
    // The keys the run takes: a failure message ends it at once, with keys
    // of the script left over.
    size_t taken = s.keys.size();
    for (size_t k = 0; ends && k <= s.keys.size(); ++k)
        if (on_memory_host(s, Keys(s.keys.begin(), s.keys.begin() + k)).code != RUN_KEYS_EXHAUSTED) {
            taken = k;
            break;
        }
    // The screen is held before the key that ends the run, when there is one.
    const Keys before_end(s.keys.begin(), s.keys.begin() + (ends && taken > 0 ? taken - 1 : taken));
    const MemoryEnd shown = on_memory_host(s, before_end);
    const MemoryEnd end = on_memory_host(s, s.keys);
    ASSERT_EQ(end.code, s.expected_code);

    TempDir dir(false);
    if (s.file) {
        write_file(dir / "PELKO.COM", *s.file);
        if (s.read_only) chmod((dir / "PELKO.COM").c_str(), 0444);
    }
    WindowsPane pane(dir.path());
    if (!ends || taken > 0) {
        // The first screen, then each key once the one before has been taken.
        for (KeyCode key : before_end) {
            ASSERT_TRUE(pane.session.wait_for("\xe2\x94", TIMEOUT)) << pane.session.screen();
            pane.send(key);
        }
        EXPECT_EQ(pane.wait_for_screen(shown.screen), "");
    }
    if (!ends) {
        EXPECT_EQ(read_file(dir / "PELKO.COM"), *s.file);
        return;
    }
    if (taken > 0) pane.send(s.keys[taken - 1]);
    EXPECT_EQ(pane.session.wait_exit(TIMEOUT), s.expected_code);
    if (end.file) {
        EXPECT_EQ(read_file(dir / "PELKO.COM"), *end.file);
    }
    // The console given back, and then the reason of a failure.
    EXPECT_TRUE(pane.session.wait_for(BEFORE, TIMEOUT)) << pane.session.screen();
    const std::string after = pane.session.screen();
    EXPECT_EQ(after.find("\xe2\x94\x8c"), std::string::npos) << after;
    EXPECT_EQ(after.find("\npelkocfg: ") != std::string::npos, s.expected_code != 0) << after;
}

// A read-only PELKO.COM is said at once, on the lowest free row, until the
// first key, as the Linux program says it.
TEST(WindowsConsole, ReadOnlyFileIsSaidAtOnce) {
    TempDir dir(false);
    write_file(dir / "PELKO.COM", sample_file_bytes());
    chmod((dir / "PELKO.COM").c_str(), 0444);
    WindowsPane pane(dir.path());
    const char* const notice = "PELKO.COM is read-only here: changes cannot be saved";
    ASSERT_TRUE(pane.session.wait_for(notice, TIMEOUT)) << pane.session.screen();
    EXPECT_NE(pane.session.rows()[23].find(notice), std::string::npos) << pane.session.screen();
    pane.send(KEY_DOWN);
    for (int waited = 0; waited < TIMEOUT && pane.session.screen().find(notice) != std::string::npos;
         waited += 50)
        usleep(50000);
    EXPECT_EQ(pane.session.screen().find(notice), std::string::npos) << pane.session.screen();
    pane.send(KEY_ESC);
    EXPECT_EQ(pane.session.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file_bytes());
}

// --show to a console writes Unicode: the path's code page 437 letters show
// as themselves (as UTF-8 bytes they would show as two letters each).
TEST(WindowsConsole, ShowWritesTheConsoleInUnicode) {
    TempDir dir(false);
    write_file(dir / "PELKO.COM", file_with([](ConfigRecord& r) {
                   const char path[] = "C:\\CAF\x90\\\x84";
                   std::memset(r.support_path, 0, sizeof r.support_path);
                   std::memcpy(r.support_path, path, sizeof path - 1);
               }));
    TmuxOptions options;
    options.directory = dir.path();
    options.environment = wine_environment();
    TmuxSession session(windows_command({"--show"}), options);
    EXPECT_EQ(session.wait_exit(TIMEOUT), 0);
    EXPECT_NE(session.screen().find("support_path = C:\\CAF\u00c9\\\u00e4\n"), std::string::npos)
        << session.screen();
}

std::vector<KeyScript> replayable_scripts() {
    std::vector<KeyScript> scripts;
    for (const KeyScript& s : keyboard_key_scripts())
        if (replayable(s)) scripts.push_back(s);
    return scripts;
}

INSTANTIATE_TEST_SUITE_P(KeyScripts, WindowsProgram, testing::ValuesIn(replayable_scripts()),
                         [](const testing::TestParamInfo<KeyScript>& script) {
                             return std::string(script.param.name);
                         });

// The scripts left out are those the file's opening comment names, and no more.
TEST(WindowsKeyScripts, OnlyWhatWineCannotShowIsLeftOut) {
    std::vector<std::string> left_out;
    for (const KeyScript& s : keyboard_key_scripts())
        if (!replayable(s)) left_out.push_back(s.name);
    EXPECT_EQ(left_out, (std::vector<std::string>{"GreyCursorKeys", "StartInMode1", "StartInMode2",
                                                  "ArgumentNotAnOption"}));
}

}  // namespace
