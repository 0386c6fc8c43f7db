// PELKOCFG.COM under DOSBox, or under DOSBox-X where the build says
// PELKO_TEST_EMULATOR=DOSBOX_X. Every interactive script runs on the memory
// host too, and the screen, exit code, cursor and PELKO.COM must come out
// the same, byte for byte; the command-line mode is read back through IF
// ERRORLEVEL and its console output through a redirection.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstring>

#include "app/config_record.h"
#include "memory_case.h"
#include "platform/keyboard.h"
#include "platform/memory/run.h"
#include "platform/video.h"
#include "terminal_case.h"
#include "tests/support/key_scripts.h"
#include "tests/support/keys.h"
#include "tests/support/mouse_words.h"
#include "tools/make_sample/sample_file.h"

#ifndef PELKO_TEST_EMULATOR
// The value is a bare enumerator name, not a string. It is pasted after Emulator:: just below, so
// a build that sets the macro must name a member of that enum or this does not compile.
#define PELKO_TEST_EMULATOR DOSBOX
#endif

namespace {

const Emulator EMULATOR = Emulator::PELKO_TEST_EMULATOR;

const KeyCode m = typed('m'), d = typed('d'), R = typed('R'), S = typed('S');
// Stands where an exit code would when the program was still waiting as the last key was used up.
// The memory host returns it itself; for DOS, dos_code() puts it in.
const int RAN_OUT = RUN_KEYS_EXHAUSTED;
// Each mode must fit the machine its session runs on, since it is also the start mode given to the
// memory host that the DOS run is compared with.
const uint8_t MONO_MODE = MODE_MONO, COLOUR_MODE = MODE_CO80;

// Added to the end of a key list with +, so Keys{R} + SAVE plays R, S, Enter.
const Keys SAVE = {S, KEY_ENTER};

Bytes sample() { return sample_file_bytes(); }

// One run for both sides: the same DosCase goes to DOSRUN and to the memory host, and both must
// end with expected_code. A script's place in its list is also its place in the session's results.
struct Script {
    const char* name;
    DosCase run;
    int expected_code;  // RAN_OUT: the keys ran out first
};

// Starts from a default DosCase, so whatever is not set here keeps its default until one of the
// wrappers below changes it. A file of nullopt means there is no PELKO.COM at all.
DosCase driven(const char* what, std::optional<Bytes> file, Keys keys) {
    DosCase c;
    c.what = what;
    c.file = std::move(file);
    c.keys = std::move(keys);
    return c;
}

// Like the other wrappers, takes the case by value and hands it back changed, so that they can be
// nested around driven() or direct().
DosCase read_only(DosCase c) {
    c.read_only = true;
    return c;
}

// PELKO.COM becomes file just before the save opens it (the second open).
DosCase swapped_before_save(DosCase c, Bytes file) {
    // The first open reads the record at the start, so the menus work on the old file and only the
    // save meets the new one.
    c.swap = DosCase::Swap{2, std::move(file)};
    return c;
}

Bytes cut_to_60() {
    Bytes bytes = sample();
    // The record starts at offset 3 and its path field alone runs up to offset 58, so 60 bytes end
    // inside the record and leave no room to save it.
    bytes.resize(60);
    return bytes;
}
// Another build with the same record: only bytes outside it differ.
Bytes changed_outside_the_record() {
    Bytes bytes = sample();
    // Exclusive-or with FFh changes a byte whatever it held. Offset 0 lies before the record and
    // offset 200 behind it, so the sample has to stay longer than 200 bytes.
    bytes[0] ^= 0xFF;
    bytes[200] ^= 0xFF;
    return bytes;
}

// A disk swapped or another program's change while the menus are open: a
// DOS case of its own, which the other hosts' file checks test their way.
std::vector<Script> swapped_file_scripts() {
    // The SwappedFile test counts these cases and reads expected_code to know what the file must
    // hold: 0 means the record was written into the swapped file, anything else that the file
    // stayed as it was put in. A new case needs that count raised.
    return {
        {"SaveIntoACutFile",
         swapped_before_save(driven("PELKO.COM cut to 60 bytes while the menus are open, then saved",
                                    sample(), {R, S, KEY_ENTER, KEY_ENTER}),
                             cut_to_60()),
         RECORD_IO_FAILED},
        {"SaveIntoASwappedFile",
         swapped_before_save(
             driven("another file put in (a floppy swapped) while the menus are open, then saved", sample(),
                    {R, S, KEY_ENTER, KEY_ENTER}),
             foreign_file()),
         RECORD_IO_FAILED},
        {"SaveIntoAFileChangedOutsideTheRecord",
         swapped_before_save(
             driven("PELKO.COM changed outside its record while the menus are open, then saved", sample(),
                    Keys{R} + SAVE),
             changed_outside_the_record()),
         0},
    };
}

// A shared script as DOSRUN runs it (tests/support/key_scripts.h).
Script dos_script(const KeyScript& s) {
    DosCase c = driven(s.what.c_str(), s.file, s.keys);
    c.start_mode = s.start_mode;
    c.read_only = s.read_only;
    c.arguments = s.arguments;
    // There is no default: a kind of mouse without a case here would run with whatever DosCase
    // starts with.
    switch (s.mouse) {
        case ScriptMouse::DRIVER: c.mouse = MOUSE_SCRIPTED; break;
        case ScriptMouse::NO_VECTOR: c.mouse = MOUSE_NO_VECTOR; break;
        case ScriptMouse::AT_IRET: c.mouse = MOUSE_IRET; break;
        case ScriptMouse::REFUSING: c.mouse = MOUSE_REFUSING; break;
        case ScriptMouse::EMULATOR_DRIVER: c.mouse = MOUSE_EMULATOR; break;
    }
    return {s.name, c, s.expected_code};
}

std::vector<Script> dos_scripts(const std::vector<KeyScript>& scripts) {
    std::vector<Script> all;
    for (const KeyScript& s : scripts) all.push_back(dos_script(s));
    return all;
}

// The keyboard's scripts, then the mouse's, on one colour machine.
const std::vector<Script>& colour_scripts() {
    // Built once, at the first call, and never reordered. An index into this list is a test's
    // parameter and also the place of its result in the colour session, so the order must hold for
    // the whole process.
    static const std::vector<Script> scripts = [] {
        std::vector<Script> all = dos_scripts(colour_key_scripts());
        for (Script& s : swapped_file_scripts()) all.push_back(std::move(s));
        return all;
    }();
    return scripts;
}

const std::vector<Script>& mono_scripts() {
    // These have a session of their own, so here too index i of the list is index i of the
    // results, with no offset.
    static const std::vector<Script> scripts = dos_scripts(mono_key_scripts());
    return scripts;
}

// Outside the happy path: a critical error in a file call (DOSRUN plays
// DOS's side, on DOS 3 and later or on DOS 2), and Ctrl+Break or Ctrl+C
// with BREAK ON. Each ends as the memory host does with the call failed or
// no break at all, through the program's own exits.
struct GuardScript {
    // The script's code and screen are checked like any other script's; the fields after it are
    // compared with what DOSRUN counted during the run.
    Script script;
    unsigned critical_errors;
    uint8_t answer;  // of the program's INT 24h handler
    // Counts the breaks DOSRUN saw, not the keys played: CtrlCOnTheMenus has four CTRL_C among its
    // keys and still expects 1.
    unsigned breaks;
};

// nth counts the calls of that one operation over the whole run, from 1. Open 1 and read 1 belong
// to the start, while open 2 and close 2 belong to the save, because the start has opened and
// closed the file once already.
DosCase critical(DosCase c, MemoryFileOp op, unsigned nth, unsigned code, bool dos2 = false) {
    c.critical_error = DosCase::CriticalError{op, nth, code};
    c.dos2 = dos2;
    return c;
}

DosCase break_on(DosCase c) {
    c.break_on = true;
    return c;
}

// The Fail answer to INT 24h exists only from DOS 3 on. That is why the DOS 2 cases expect
// NO_ANSWER: there the handler goes back to the program by itself instead of answering DOS.
const uint8_t FAIL = 3;
// Words as the BIOS keyboard buffer holds them, scan code high and character low: Ctrl+Break
// leaves a zero word, Ctrl+C the scan code 2Eh of the C key with character 03h.
const KeyCode CTRL_BREAK = 0x0000, CTRL_C = 0x2E03;
// Error codes as DOS passes them to an INT 24h handler.
const unsigned WRITE_PROTECTED = 0, NOT_READY = 2;

const std::vector<GuardScript>& guard_scripts() {
    // The three values after each script are the critical errors, the answer and the breaks
    // expected. The cases with a critical error expect one error and no break, the break cases the
    // reverse, so a guard that fires in the wrong place shows up.
    static const std::vector<GuardScript> scripts = {
        {{"WriteProtectedSave",
          critical(driven("saving to a write-protected disk", sample(), Keys{R} + SAVE), MEMORY_FILE_WRITE, 1,
                   WRITE_PROTECTED),
          RECORD_IO_FAILED},
         1, FAIL, 0},
        {{"WriteProtectedSaveDos2",
          critical(driven("the same on DOS 2: back to the program with the call failed", sample(), Keys{R} + SAVE),
                   MEMORY_FILE_WRITE, 1, WRITE_PROTECTED, true),
          RECORD_IO_FAILED},
         1, NO_ANSWER, 0},
        {{"DoorOpenAtStart",
          critical(driven("drive not ready when the record is read", sample(), {KEY_ENTER}), MEMORY_FILE_OPEN, 1,
                   NOT_READY),
          RECORD_OPEN_FAILED},
         1, FAIL, 0},
        {{"ReadFailsAtStartDos2",
          critical(driven("a failing read at the start on DOS 2", sample(), {KEY_ENTER}), MEMORY_FILE_READ, 1,
                   NOT_READY, true),
          RECORD_IO_FAILED},
         1, NO_ANSWER, 0},
        {{"DoorOpenAtSave",
          critical(driven("drive not ready when the save opens the file", sample(), Keys{R} + SAVE),
                   MEMORY_FILE_OPEN, 2, NOT_READY),
          RECORD_OPEN_FAILED},
         1, FAIL, 0},
        {{"CloseFailsAtSave",
          critical(driven("the data reach the disk only at the close, which fails", sample(), Keys{R} + SAVE),
                   MEMORY_FILE_CLOSE, 2, WRITE_PROTECTED),
          RECORD_IO_FAILED},
         1, FAIL, 0},
        {{"BreakBeforeSave",
          break_on(driven("Ctrl+Break in the colour screen, then a save", sample(),
                          Keys{d, KEY_F1, CTRL_BREAK, KEY_ENTER} + SAVE)),
          0},
         0, NO_ANSWER, 1},
        {{"CtrlCOnTheMenus",
          break_on(driven("Ctrl+C in the items and the main menu, and one waiting at the save", sample(),
                          Keys{m, CTRL_C, KEY_DOWN, CTRL_C, KEY_ESC, CTRL_C, S, KEY_ENTER, CTRL_C})),
          0},
         0, NO_ANSWER, 1},
    };
    return scripts;
}

// On DOS the code is read through IF ERRORLEVEL and the output through a redirection. The memory
// host must give the same code and text, so the output is written with DOS's line ends.
struct CommandLineCase {
    const char* name;
    DosCase run;
    int expected_code;
    std::string expected_output;
};

// With driven off no keys are played: the program has to finish on its arguments alone. The
// arguments also serve as the description in a failure's trace.
DosCase direct(const char* arguments, std::optional<Bytes> file) {
    DosCase c;
    c.what = arguments;
    c.driven = false;
    c.arguments = arguments;
    c.file = std::move(file);
    return c;
}

// 64 characters, well over the 50 that are stored. The cut falls inside a directory name: the
// drive and four names take 3 + 4 * 11 = 47 characters, so the stored path ends in \E12.
const std::string LONG_PATH = "C:\\A123456789\\B123456789\\C123456789\\D123456789\\E123456789\\F12345";

const std::vector<CommandLineCase>& command_line_cases() {
    // The codes are written out as numbers, which pins what a batch file would see: 1 for a file
    // that is missing or read-only, 2 for a short or foreign one, 3 for a wrong version, 100 for a
    // bad option. BadFileBeatsBadOption expects 2 and no message, so the file is judged before the
    // option.
    static const std::vector<CommandLineCase> cases = {
        {"PathSet", direct("/HC:\\TOOLS\\Pelko", sample()), 0, ""},
        {"LowerCaseH", direct("/hd:\\lower", sample()), 0, ""},
        {"HAlone", direct("/H", sample()), 0, ""},
        {"PathOverFifty", direct(("/H" + LONG_PATH).c_str(), sample()), 0, ""},
        {"OnlyTheFirstArgument", direct("/HA:\\ONE /HB:\\TWO", sample()), 0, ""},
        {"InvalidOption", direct("/X", sample()), 100, "Invalid option: /X\r\n"},
        {"SlashAlone", direct("/", sample()), 100, "Invalid option: /\r\n"},
        {"MissingFile", direct("/HC:\\X", std::nullopt), 1, ""},
        {"ShortFile", direct("/HC:\\X", short_file()), 2, ""},
        {"ForeignFile", direct("/HC:\\X", foreign_file()), 2, ""},
        {"WrongVersion", direct("/HC:\\X", wrong_version()), 3, ""},
        {"BadFileBeatsBadOption", direct("/X", foreign_file()), 2, ""},
        {"ReadOnly", read_only(direct("/HC:\\X", sample())), 1, ""},
    };
    return cases;
}

// A block that holds the image but not BSS and stack, and one that holds
// all. DOS takes a little of what DOSRUN leaves for the environment's copy,
// so both keep clear of the exact edge.
struct MemoryCase {
    const char* name;
    DosCase run;
    int expected_code;
    std::string expected_output;
};

// Paragraphs are 16 bytes each.
DosCase with_memory(DosCase c, unsigned paragraphs) {
    c.memory_paragraphs = paragraphs;
    return c;
}

// 64 paragraphs are 1024 bytes. It must be large enough to be clearly too little, yet leave a
// block that DOS can still load the image into; MemoryBlock asserts the second.
const unsigned SHORT_BY = 64;

const std::vector<MemoryCase>& memory_cases() {
    static const std::vector<MemoryCase> cases = [] {
        // Asked of the built program and not fixed here, so both blocks move with it when its
        // code, data or stack grows.
        const unsigned needed = pelkocfg_layout().paragraphs;
        return std::vector<MemoryCase>{
            {"ShortOfMemory",
             with_memory(driven("too little memory for BSS and stack", sample(), {KEY_ESC}),
                         needed - SHORT_BY),
             8, "Not enough memory\r\n"},
            {"EnoughMemory",
             with_memory(driven("a block a little over what is needed", sample(), {KEY_ESC}), needed + 32), 0,
             ""},
        };
    }();
    return cases;
}

// Keeps the order, which is what lets result i be matched with script i.
std::vector<DosCase> runs_of(const std::vector<Script>& scripts) {
    std::vector<DosCase> runs;
    for (const Script& s : scripts) runs.push_back(s.run);
    return runs;
}

// One session for every case on a colour machine, one on a monochrome one.
const DosboxRun& colour_session() {
    // The emulator runs once per process, at the first test that asks, and the later tests read
    // the stored results. Even a single filtered test therefore waits for the whole session.
    static const DosboxRun run = [] {
        // The order of the groups is a contract: scripts, command lines, memory cases, guards.
        // Each test below finds its result by adding up the sizes of the groups before its own, so
        // a new group belongs at the end or those sums must change.
        std::vector<DosCase> runs = runs_of(colour_scripts());
        for (const CommandLineCase& c : command_line_cases()) runs.push_back(c.run);
        for (const MemoryCase& c : memory_cases()) runs.push_back(c.run);
        for (const GuardScript& g : guard_scripts()) runs.push_back(g.script.run);
        DosboxRun r = run_session(EMULATOR, "svga_s3", runs);
        std::printf("%s, colour machine: %zu runs in %.1f s (%d attempts)\n", emulator_name(EMULATOR), runs.size(),
                    r.seconds, r.attempts);
        return r;
    }();
    return run;
}

const DosboxRun& mono_session() {
    static const DosboxRun run = [] {
        DosboxRun r = run_session(EMULATOR, "hercules", runs_of(mono_scripts()));
        std::printf("%s, monochrome machine: %zu runs in %.1f s (%d attempts)\n", emulator_name(EMULATOR),
                    mono_scripts().size(), r.seconds, r.attempts);
        return r;
    }();
    return run;
}

// Expectations and not assertions, so that one failure shows every symptom together with the log.
// The count matters most: a session that stopped early has fewer results than cases.
void expect_session_sound(const DosboxRun& run, size_t cases) {
    EXPECT_EQ(run.end, SessionEnd::ENDED) << run.log;
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_TRUE(run.config_problems.empty()) << ::testing::PrintToString(run.config_problems);
    EXPECT_EQ(run.results.size(), cases);
}

TEST(DosboxSession, EverySettingTookAndTheSessionEnded) {
    // The sum has to name every group that colour_session() queues.
    expect_session_sound(colour_session(), colour_scripts().size() + command_line_cases().size() +
                                               memory_cases().size() + guard_scripts().size());
    expect_session_sound(mono_session(), mono_scripts().size());
}

// For failure messages only. A screen is pairs of character and attribute, and the attributes are
// left out: two screens that differ only in colour print as the same text.
std::string screen_text(const Bytes& screen) {
    std::string text;
    for (size_t i = 0; i + 1 < screen.size(); i += 2) {
        uint8_t c = screen[i];
        text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
        // Byte i = 158 is cell 79, the last of the first row, so the line break follows it.
        if ((i / 2) % 80 == 79) text += '\n';
    }
    return text;
}

// The exit code as DOSRUN saw it, or RAN_OUT.
int dos_code(const DosResult& r) { return r.state.keys_ran_out ? RAN_OUT : r.state.exit_code; }

// The driver as the program used it: reset at the start and at every end,
// its cursor shown only while the program waited (so never under a write,
// and shown still where the keys ran out in a wait), and with no driver or
// none that answers, nothing called after the check.
void expect_mouse_handled(const Script& script, const DosResult& dos, const MemoryResult& memory) {
    using Log = std::vector<std::string>;
    EXPECT_EQ(memory.writes_under_mouse_cursor, 0) << "no write while the driver's cursor shows";
    // A script that ran out of keys stopped in a wait, with the program not yet at its end. What
    // is true of the driver then differs from what is true after an exit.
    const bool ran_out = dos.state.keys_ran_out != 0;
    switch (script.run.mouse) {
        case MOUSE_SCRIPTED:
            EXPECT_EQ(dos.state.mouse_unbalanced, 0) << "a show while shown, or a hide while hidden";
            // One reset at the start and one at the end make 2; a program stopped in a wait has
            // reached only the first.
            EXPECT_GE(dos.state.mouse_resets, ran_out ? 1 : 2);
            if (ran_out) {
                // The driver keeps a counter for its cursor: 0 means shown, and each hide takes it
                // below 0. A reset leaves it hidden, hence the negative level expected after a
                // proper end.
                EXPECT_EQ(dos.state.mouse_level, 0) << "shown while the program waits";
            } else {
                EXPECT_EQ(dos.state.mouse_ended_reset, 1) << "reset at the end";
                EXPECT_LT(dos.state.mouse_level, 0);
            }
            {
                // The script's key list mixes key codes with the mouse's words, so the presses are
                // counted from the list itself and need no number kept beside each script.
                size_t presses = 0;
                for (uint16_t word : script.run.keys) presses += script_press(word);
                EXPECT_EQ(dos.state.mouse_presses_taken, presses) << "every press reached the program";
            }
            break;
        case MOUSE_EMULATOR:
            // Here only the memory host's log is checked; the counters used for the scripted
            // driver are not looked at.
            EXPECT_EQ(memory.mouse_log.back(), "reset") << "reset at the end";
            break;
        case MOUSE_REFUSING:
            EXPECT_EQ(dos.state.mouse_calls, 1) << "the reset alone";
            EXPECT_EQ(memory.mouse_log, (Log{"installed", "reset"}));
            break;
        // Every other kind counts as no driver: the check whether one is installed must be the
        // only entry, without even a reset.
        default:
            EXPECT_EQ(memory.mouse_log, (Log{"installed"}));
            break;
    }
}

void expect_same_as_memory_host(const Script& script, const DosResult& dos, uint8_t start_mode) {
    SCOPED_TRACE(script.run.what);
    // An assertion, because the comparisons below mean nothing without a screen: 80 * 25 cells of
    // two bytes are 4000. It leaves only this function, so a caller with checks of its own goes on
    // to them.
    ASSERT_EQ(dos.screen.size(), 4000u) << "DOSRUN left no screen";
    EXPECT_EQ(dos.state.exec_error, 0);
    EXPECT_EQ(dos_code(dos), script.expected_code);
    // With the keys used up there is no exit code of the program to pass on, and DOSRUN ends with
    // its own KEYS_RAN_OUT_EXIT instead.
    EXPECT_EQ(dos.errorlevel,
              errorlevel_text(dos.state.keys_ran_out ? int{KEYS_RAN_OUT_EXIT} : int{dos.state.exit_code}))
        << "IF ERRORLEVEL reads what DOSRUN passed on";
    // Shows that DOSRUN got the whole script; a list cut short could otherwise pass as a program
    // that ended early.
    EXPECT_EQ(dos.state.keys_total, script.run.keys.size());
    EXPECT_EQ(std::string(dos.out.begin(), dos.out.end()), "") << "nothing goes to standard output";

    // The same case is played again, so a swap, a read-only file or a failing call takes part in
    // the expected result as well. start_mode comes from the caller, who knows which machine the
    // session ran on.
    MemoryResult memory = run_on_memory_host(script.run, start_mode);
    EXPECT_EQ(dos_code(dos), memory.code);
    // Compared as a bool so that a failure prints two readable screens and not 4000 byte values.
    EXPECT_EQ(dos.screen == memory.screen, true) << "DOS:\n"
                                                 << screen_text(dos.screen) << "memory host:\n"
                                                 << screen_text(memory.screen);
    EXPECT_EQ(dos.state.video_mode, memory.mode);
    EXPECT_EQ(dos.state.cursor_shape, memory.cursor_shape);
    EXPECT_EQ(dos.state.cursor_row, memory.cursor_row);
    EXPECT_EQ(dos.state.cursor_column, memory.cursor_column);
    EXPECT_EQ(dos.file, memory.file);
    // The driver finds the program's stack through its calls for keys.
    if (dos.state.keys_taken > 0 || dos.state.keys_ran_out) {
        // A zero here would mean that the stack was never found, and the limit below would then
        // pass without having measured anything.
        EXPECT_GT(dos.state.stack_used, 0);
    }
    EXPECT_LT(dos.state.stack_used, 1024) << "the stack keeps half its room free";
    expect_mouse_handled(script, dos, memory);
}

// A file cut or swapped before the save gets nothing; one with room for the
// record and its header as read gets the record, and keeps the rest.
TEST(SwappedFile, WrittenOnlyWithRoomAndTheHeaderAsRead) {
    const DosboxRun& run = colour_session();
    const std::vector<Script>& scripts = colour_scripts();
    size_t swaps = 0;
    for (size_t i = 0; i < scripts.size(); ++i) {
        const DosCase& c = scripts[i].run;
        // The list also holds the shared scripts, so the swapped ones are picked out by their swap
        // and i stays the index into the results.
        if (!c.swap) continue;
        ++swaps;
        SCOPED_TRACE(c.what);
        ASSERT_LT(i, run.results.size());
        ASSERT_TRUE(run.results[i].file.has_value());
        // Starts from the file that was swapped in, not from the sample. Only where the save
        // succeeds is the record laid over it: the script pressed R before saving, so the record
        // is default_config, and every other byte must still be the swapped file's.
        Bytes expected = c.swap->file;
        if (scripts[i].expected_code == 0)
            std::memcpy(expected.data() + CONFIG_RECORD_OFFSET, &default_config, CONFIG_RECORD_SIZE);
        EXPECT_EQ(*run.results[i].file, expected);
    }
    // Without this the loop would pass even if it found no swapped case at all.
    EXPECT_EQ(swaps, 3u) << "the three swapped saves are in the session";
}

// The parameter is an index and not the script, since the same number finds both the script and
// its result.
class ColourScript : public ::testing::TestWithParam<size_t> {};

TEST_P(ColourScript, SameOnDosAsOnTheMemoryHost) {
    const DosboxRun& run = colour_session();
    // A session that broke off has fewer results; this turns a read past their end into a plain
    // failure.
    ASSERT_LT(GetParam(), run.results.size());
    expect_same_as_memory_host(colour_scripts()[GetParam()], run.results[GetParam()], COLOUR_MODE);
}

// The script's name becomes the test's name, so names must be unique within a list and made of
// letters and digits, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Dos, ColourScript, ::testing::Range<size_t>(0, colour_scripts().size()),
                         [](const auto& p) { return std::string(colour_scripts()[p.param].name); });

class MonoScript : public ::testing::TestWithParam<size_t> {};

TEST_P(MonoScript, SameOnDosAsOnTheMemoryHost) {
    const DosboxRun& run = mono_session();
    ASSERT_LT(GetParam(), run.results.size());
    const DosResult& dos = run.results[GetParam()];
    // Makes sure that the monochrome machine really ran in its own mode before anything is
    // compared.
    EXPECT_EQ(dos.state.video_mode, MONO_MODE);
    expect_same_as_memory_host(mono_scripts()[GetParam()], dos, MONO_MODE);
}

INSTANTIATE_TEST_SUITE_P(Dos, MonoScript, ::testing::Range<size_t>(0, mono_scripts().size()),
                         [](const auto& p) { return std::string(mono_scripts()[p.param].name); });

class CommandLine : public ::testing::TestWithParam<size_t> {};

TEST_P(CommandLine, ExitCodeOutputAndFile) {
    const CommandLineCase& c = command_line_cases()[GetParam()];
    SCOPED_TRACE(c.run.what);
    const DosboxRun& run = colour_session();
    // The command lines come right after the colour scripts in the session.
    size_t index = colour_scripts().size() + GetParam();
    ASSERT_LT(index, run.results.size());
    const DosResult& dos = run.results[index];
    EXPECT_EQ(dos.errorlevel, std::to_string(c.expected_code));
    EXPECT_EQ(std::string(dos.out.begin(), dos.out.end()), c.expected_output);

    MemoryResult memory = run_on_memory_host(c.run, COLOUR_MODE);
    EXPECT_EQ(memory.code, c.expected_code);
    EXPECT_EQ(memory.console, c.expected_output);
    EXPECT_EQ(dos.file, memory.file);
    if (c.expected_code != 0) {
        // For MissingFile both sides are nullopt, so this also proves that a failed run creates no
        // file.
        EXPECT_EQ(dos.file, c.run.file) << "a failed run leaves the file alone";
    }
}

INSTANTIATE_TEST_SUITE_P(Dos, CommandLine, ::testing::Range<size_t>(0, command_line_cases().size()),
                         [](const auto& p) { return std::string(command_line_cases()[p.param].name); });

class MemoryBlock : public ::testing::TestWithParam<size_t> {};

TEST_P(MemoryBlock, TooSmallEndsAtOnceWithAMessage) {
    const MemoryCase& c = memory_cases()[GetParam()];
    SCOPED_TRACE(c.run.what);
    // The image in paragraphs, rounded up: the 100h bytes of the program's prefix come before the
    // file's own. A file of 10001 bytes gives (256 + 10001 + 15) / 16 = 642.
    const unsigned image = static_cast<unsigned>((0x100 + read_file(PELKOCFG_COM).size() + 15) / 16);
    // If the block could not hold the image, DOS itself would refuse to load it and the program's
    // own message would never be tested. The 32 paragraphs are slack for what DOS takes.
    ASSERT_GT(pelkocfg_layout().paragraphs - SHORT_BY, image + 32) << "the short block still holds the image";
    const DosboxRun& run = colour_session();
    size_t index = colour_scripts().size() + command_line_cases().size() + GetParam();
    ASSERT_LT(index, run.results.size());
    const DosResult& dos = run.results[index];
    // Shows that DOS did load and start the program, so the exit code and message below are the
    // program's own.
    EXPECT_EQ(dos.state.exec_error, 0);
    EXPECT_EQ(dos.state.exit_code, c.expected_code);
    EXPECT_EQ(std::string(dos.out.begin(), dos.out.end()), c.expected_output);
    // Neither run saves: one ends for lack of memory, the other on Esc. Both must leave the file
    // as it was given.
    EXPECT_EQ(dos.file, c.run.file);
}

INSTANTIATE_TEST_SUITE_P(Dos, MemoryBlock, ::testing::Range<size_t>(0, memory_cases().size()),
                         [](const auto& p) { return std::string(memory_cases()[p.param].name); });

class GuardScriptRun : public ::testing::TestWithParam<size_t> {};

TEST_P(GuardScriptRun, EndsThroughTheProgramsOwnExits) {
    const GuardScript& g = guard_scripts()[GetParam()];
    const DosboxRun& run = colour_session();
    // The guards are the last group, so all three others are counted first.
    size_t index = colour_scripts().size() + command_line_cases().size() + memory_cases().size() + GetParam();
    ASSERT_LT(index, run.results.size());
    const DosResult& dos = run.results[index];
    // The comparison holds although DOS met an error or a break: the memory host has the same call
    // fail, or sees no break, and must end with the same screen, code and file.
    expect_same_as_memory_host(g.script, dos, COLOUR_MODE);
    EXPECT_EQ(dos.state.critical_errors, g.critical_errors);
    EXPECT_EQ(dos.state.critical_answer, g.answer) << "answered Fail, or returned to the program on DOS 2";
    EXPECT_EQ(dos.state.breaks, g.breaks);
    // A vector left pointing into the ended program would send DOS's next critical error or break
    // into freed memory.
    EXPECT_EQ(dos.state.vectors_restored, 1) << "DOS's own INT 23h and 24h are back after the run";
}

INSTANTIATE_TEST_SUITE_P(Dos, GuardScriptRun, ::testing::Range<size_t>(0, guard_scripts().size()),
                         [](const auto& p) { return std::string(guard_scripts()[p.param].script.name); });

// A few of the scripts on the third host: the terminal's video buffer, the
// cells it was last sent, and the file must be what DOS and the memory host
// left. A script that ends waiting is ended with SIGTERM; its last picture
// has been sent by then. The mouse's words go as a terminal's reports; a
// case without a driver runs with the reports left off, and the reports
// sent all the same are dropped.
const char* const TERMINAL_SCRIPTS[] = {
    "ChangeAndSave",    "PathEntry",        "ColoursKeptThenDropped", "ReadOnlySave",        "MissingFile",
    "ColourScreen",     "PathBeingTyped",   "SaveQuestion",           "MouseMainMenu",       "MouseEveryConfigItem",
    "MouseWheel",       "MouseOffTheItems", "MouseOffTheAnswers",     "MouseColourKeyNames", "MouseInFields",
    "MouseFieldOpen",   "NoMouseMainMenu",  "NoMouseInFields"};

class ThreeHosts : public ::testing::TestWithParam<const char*> {};

TEST_P(ThreeHosts, TheTerminalShowsWhatDosAndTheMemoryHostLeft) {
    size_t index = 0;
    // Here the parameter is a name, so the list is searched. A script renamed in the shared list
    // but not in TERMINAL_SCRIPTS runs off the end and fails at the assertion below.
    while (index < colour_scripts().size() && std::string(colour_scripts()[index].name) != GetParam())
        ++index;
    ASSERT_LT(index, colour_scripts().size());
    const Script& script = colour_scripts()[index];
    const DosResult& dos = colour_session().results.at(index);
    MemoryResult memory = run_on_memory_host(script.run, COLOUR_MODE);
    // The flag says whether the script ends by itself; where it does not, the program has to be
    // stopped from outside.
    TerminalResult terminal = run_on_terminal_host(script.run, script.expected_code != RAN_OUT);

    ASSERT_EQ(terminal.video.size(), 4000u) << "the terminal host left no buffer";
    EXPECT_EQ(terminal.video == dos.screen, true) << "terminal:\n"
                                                  << screen_text(terminal.video) << "DOS:\n"
                                                  << screen_text(dos.screen);
    EXPECT_EQ(terminal.file, dos.file);
    EXPECT_EQ(terminal.file, memory.file);
    if (script.expected_code == RAN_OUT) {
        // A process ended by a signal is reported the way a shell does it, as 128 plus the
        // signal's number.
        EXPECT_EQ(terminal.code, 128 + SIGTERM);
        EXPECT_EQ(terminal.shown == dos.screen, true) << "shown:\n" << screen_text(terminal.shown);
    } else {
        EXPECT_EQ(terminal.code, script.expected_code);
    }
}

INSTANTIATE_TEST_SUITE_P(Dos, ThreeHosts, ::testing::ValuesIn(TERMINAL_SCRIPTS),
                         [](const auto& p) { return std::string(p.param); });

// The mouse's scripts did what they say on DOS, not just the same as the
// memory host: each CONFIG item stepped once and saved, its fields as they
// were; the colours stepped and kept; the path typed with the presses
// between its keys.
TEST(MouseScripts, DidWhatTheySay) {
    // Reads the record a script left behind. If the script, its file or enough bytes are missing,
    // the record comes back all zero and nothing is read past the file's end.
    auto record_of = [](const char* name) {
        for (size_t i = 0; i < colour_scripts().size(); ++i)
            if (std::string(colour_scripts()[i].name) == name) {
                const DosResult& r = colour_session().results.at(i);
                ConfigRecord record{};
                if (r.file && r.file->size() >= CONFIG_RECORD_OFFSET + sizeof record)
                    std::memcpy(&record, r.file->data() + CONFIG_RECORD_OFFSET, sizeof record);
                return record;
            }
        return ConfigRecord{};
    };
    const ConfigRecord& defaults = default_config;
    const ConfigRecord items = record_of("MouseEveryConfigItem");
    EXPECT_EQ(std::memcmp(items.support_path, defaults.support_path, sizeof defaults.support_path), 0);
    EXPECT_EQ(items.form_length, defaults.form_length);
    // Pointers to members let one loop check every one-byte field that a press steps. A new CONFIG
    // item of that type belongs in this list; one of another type needs a line of its own.
    const uint8_t ConfigRecord::*stepped[] = {
        &ConfigRecord::display_type,   &ConfigRecord::flicker_free,          &ConfigRecord::audible_error,
        &ConfigRecord::highlight_fixed, &ConfigRecord::keep_filespec,        &ConfigRecord::file_display_format,
        &ConfigRecord::name_separator, &ConfigRecord::small_window_bypassed, &ConfigRecord::system_hidden_access,
        &ConfigRecord::sort_criteria,  &ConfigRecord::sort_ascending};
    for (auto field : stepped) EXPECT_NE(items.*field, defaults.*field);
    EXPECT_NE(items.print_handle, defaults.print_handle);

    const ConfigRecord colours = record_of("MouseColourKeyNames");
    // Each of the two steps adds one to its half of the attribute: 0Eh becomes 1Eh with the
    // background and 1Fh with the foreground.
    EXPECT_EQ(colours.colour_attributes[0], 0x1F) << "F1 and F2: 0Eh a background and a foreground on";
    EXPECT_EQ(colours.colour_attributes[3], defaults.colour_attributes[3]) << "no key steps entry 3";
    for (int i : {1, 2, 4, 5, 6}) EXPECT_NE(colours.colour_attributes[i], defaults.colour_attributes[i]) << i;

    const ConfigRecord fields = record_of("MouseInFields");
    // Read as a C string, so what lies behind the NUL is not checked here.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields.support_path)), "C:\\PELKOX");
    EXPECT_EQ(fields.form_length, 57);
}

// What the stored paths look like, byte for byte.
TEST(CommandLinePaths, StoredAsTypedCutAtFiftyWithTheNulAtOffset54) {
    const DosboxRun& run = colour_session();
    // Returns the whole field, NULs included, so that bytes left over from an older path would
    // show. An empty string means no usable file, and it can never equal a padded path of 51
    // bytes.
    auto path_field = [&](const char* name) {
        for (size_t i = 0; i < command_line_cases().size(); ++i)
            if (std::string(command_line_cases()[i].name) == name) {
                const DosResult& r = run.results.at(colour_scripts().size() + i);
                if (!r.file || r.file->size() < 3 + 55) return std::string();
                // The record starts at offset 3 and the path 4 bytes into it. File offsets 7 to 57
                // are 51 bytes: 50 characters and the closing NUL at offset 54 of the record.
                return std::string(r.file->begin() + 3 + 4, r.file->begin() + 3 + 55);
            }
        return std::string();
    };
    // The text may be at most 51 long, or the unsigned subtraction wraps round. "C:\TOOLS\Pelko"
    // has 14 characters and gets 37 NULs.
    auto padded = [](std::string text) { return text + std::string(51 - text.size(), '\0'); };
    EXPECT_EQ(path_field("PathSet"), padded("C:\\TOOLS\\Pelko"));
    // The option letter is taken in either case, while the path keeps the case it was typed in.
    EXPECT_EQ(path_field("LowerCaseH"), padded("d:\\lower"));
    EXPECT_EQ(path_field("HAlone"), padded(""));
    EXPECT_EQ(path_field("PathOverFifty"), padded(LONG_PATH.substr(0, 50)));
    // The path stops at the blank, and the second /H neither replaces it nor adds to it.
    EXPECT_EQ(path_field("OnlyTheFirstArgument"), padded("A:\\ONE"));
}

}  // namespace
