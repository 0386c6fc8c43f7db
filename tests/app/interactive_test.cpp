// The interactive mode end to end: start-up errors, the main loop, restore,
// save and quit, with the file's bytes checked after every run.
#include <gtest/gtest.h>

#include <cstring>

#include "app/entry.h"
#include "app/interactive.h"
#include "app/run_state.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"
#include "program_fixture.h"
#include "screen/keyboard.h"
#include "screen/video_state.h"
#include "tests/support/fresh_run.h"
#include "tests/support/mouse_words.h"

namespace {

const KeyCode Q = typed('Q'), q = typed('q'), S = typed('S'), R = typed('R'), Y = typed('y'), N = typed('n');

void expect_cursor_left_at_row_24() {
    EXPECT_EQ(memory_video().cursor_shape, 0x000D);
    EXPECT_EQ(memory_video().cursor_row, 23);
    EXPECT_EQ(memory_video().cursor_column, 0);
}

bool screen_blank() {
    for (int row = 1; row <= 25; ++row)
        if (memory_row_text(row) != std::string(80, ' ')) return false;
    return true;
}

using InteractiveTest = ProgramTest;

struct StartFailure {
    const char* what;
    int code;
    const char* first_line;
    const char* second_line;
};

TEST_F(InteractiveTest, StartUpFailuresLeaveTheirMessageAndExitWithTheResult) {
    const StartFailure cases[] = {
        {"missing", 1, "Can't open PELKO.COM file.", "This file must be in the default drive and directory."},
        {"short", 2, "Error reading PELKO.COM file.",
         "File is either corrupted, or is an incorrect version."},
        {"foreign", 2, "Error reading PELKO.COM file.",
         "File is either corrupted, or is an incorrect version."},
        {"version", 3, "Error reading PELKO.COM file.", "Program version number is incorrect."},
    };
    for (const StartFailure& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes before;
        unlink("PELKO.COM");
        ConfigRecord record = default_config;
        if (std::strcmp(c.what, "short") == 0) {
            before = write_file(record, 0);
            before.resize(93);
            write_bytes(before);
        } else if (std::strcmp(c.what, "foreign") == 0) {
            record.magic = 0x1234;
            before = write_file(record);
        } else if (std::strcmp(c.what, "version") == 0) {
            record.version = 0x0201;
            before = write_file(record);
        }
        InteractiveRun result = run({KEY_ENTER});
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.file, before);
        // The message box: rows 12-15, its lines on rows 13 and 14 from column 5.
        EXPECT_EQ(memory_text(13, 5, static_cast<int>(std::strlen(c.first_line))), c.first_line);
        EXPECT_EQ(memory_text(14, 5, static_cast<int>(std::strlen(c.second_line))), c.second_line);
        EXPECT_EQ(memory_keys_pending(), 1u) << "an error message waits for no key";
        expect_cursor_left_at_row_24();
    }
}

TEST_F(InteractiveTest, QuitWithoutChangesEndsAtOnceOnABlankScreen) {
    for (KeyCode key : {Q, q, KeyCode{KEY_ESC}}) {
        Bytes before = write_file(default_config);
        InteractiveRun result = run({key, KEY_ENTER});
        EXPECT_EQ(result.code, 0);
        EXPECT_EQ(result.file, before);
        EXPECT_TRUE(screen_blank()) << memory_screen_dump();
        EXPECT_EQ(memory_keys_pending(), 1u) << "no question was asked";
        expect_cursor_left_at_row_24();
    }
}

TEST_F(InteractiveTest, MainMenuIsDrawnOverTheBlankedScreen) {
    write_file(default_config);
    InteractiveRun result = run({});
    EXPECT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    EXPECT_EQ(memory_text(2, 6, 29), "Pelko  Configuration  Utility");
    EXPECT_EQ(memory_text(9, 24, 32), "Modify Pelko Configuration Items");
    EXPECT_EQ(memory_attr(9, 24), 0x70);
    EXPECT_EQ(memory_video().cursor_shape, 0x200D) << "the cursor stays hidden in the menus";
    // The first bios call finds the mode; the cursor went to the bottom-right cell before hiding.
    EXPECT_EQ(memory_bios_log().front(), "get_mode");
    EXPECT_NE(std::find(memory_bios_log().begin(), memory_bios_log().end(), "cursor_position(0,24,79)"),
              memory_bios_log().end());
}

TEST_F(InteractiveTest, AfterAnyChangeQuitAsksAndNoOrEscReturnsToTheMainMenu) {
    Bytes before = write_file(default_config);
    // Restore asks nothing without a change but marks the record changed.
    InteractiveRun result = run({R, Q, N, Q, KEY_ESC, Q, KEY_LEFT, KEY_ENTER, KEY_F1});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.file, before) << "quit never writes";
    EXPECT_EQ(memory_keys_pending(), 1u);
    EXPECT_TRUE(screen_blank());
}

TEST_F(InteractiveTest, QuitQuestionShowsWithNoCurrent) {
    write_file(default_config);
    InteractiveRun result = run({R, Q});
    EXPECT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    EXPECT_EQ(memory_text(20, 28, 28), "Quit and throw away changes?");
    EXPECT_EQ(memory_text(22, 48, 2), "No");
    EXPECT_EQ(memory_attr(22, 48), 0x70) << "No is the highlighted answer";
}

TEST_F(InteractiveTest, RestoreAfterAChangeAsksAndYesPutsTheDefaultsBack) {
    ConfigRecord record = default_config;
    record.sort_criteria = 3;
    record.file_capacity = 777;
    record.reserved1 = 9;
    write_file(record);
    // A colour key marks a change; restore then asks (No is current), Yes restores.
    const Keys colour_then_esc = {0x2064, KEY_F1, KEY_ESC};
    InteractiveRun result = run(colour_then_esc + Keys{R, KEY_ENTER, S, KEY_ENTER});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(record_in(result.file).sort_criteria, 3) << "Enter on No keeps the record";
    EXPECT_EQ(uint16_t{record_in(result.file).file_capacity}, 777);

    write_file(record);
    result = run(colour_then_esc + Keys{R, Y, S, KEY_ENTER});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(std::memcmp(result.file.data() + CONFIG_RECORD_OFFSET, &default_config, sizeof default_config),
              0)
        << "all 92 bytes come from the defaults";
}

TEST_F(InteractiveTest, SaveAlwaysAsksAndWritesOnlyTheRecord) {
    Bytes before = write_file(default_config, 500);
    InteractiveRun result = run({S, KEY_ENTER});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.file, before) << "an unchanged record is written back byte for byte";
    EXPECT_TRUE(screen_blank());
    expect_cursor_left_at_row_24();

    result = run({S, N, S, KEY_ESC, Q});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.file, before);
}

TEST_F(InteractiveTest, SaveQuestionKeepsItsCurrentAnswerBetweenShowings) {
    ConfigRecord record = default_config;
    record.sort_ascending = 0x00;
    write_file(record);
    // Restore (no question), then Save: Right moves to No and Enter takes it;
    // the next Save opens on No, so Enter there does not save; Left then Enter does.
    InteractiveRun result = run({R, S, KEY_RIGHT, KEY_ENTER, S});
    EXPECT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    EXPECT_EQ(record_in(result.file).sort_ascending, 0x00);
    EXPECT_EQ(memory_attr(22, 47), 0x70) << "the bar is on No: " << memory_screen_dump(true);
    EXPECT_EQ(memory_attr(22, 33), 0x03) << "Yes is drawn as an item off the bar";
    EXPECT_EQ(memory_attr(22, 34), 0x0E) << "with its hot key highlighted";

    result = run({R, S, KEY_RIGHT, KEY_ENTER, S, KEY_ENTER, S, KEY_LEFT, KEY_ENTER});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(memory_keys_pending(), 0u);
    EXPECT_EQ(record_in(result.file).sort_ascending, 0xFF);
}

TEST_F(InteractiveTest, FailedSaveShowsOpenErrorAndLeavesTheFile) {
    ConfigRecord record = default_config;
    record.keep_filespec = 0x00;
    Bytes before = write_file(record);
    make_read_only();
    InteractiveRun result = run({R, S, KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.file, before);
    EXPECT_EQ(memory_text(13, 5, 26), "Can't open PELKO.COM file.");
    EXPECT_EQ(memory_keys_pending(), 1u);
    expect_cursor_left_at_row_24();
}

TEST_F(InteractiveTest, RetraceWaitingFollowsTheRecordAtStartOnly) {
    struct Case {
        uint8_t flicker_free;
        uint8_t mode;
        uint8_t snow_wait;
    } cases[] = {{0x00, 3, 0xFF}, {0xFF, 3, 0x00}, {0x01, 3, 0x00}, {0x00, 7, 0x00}, {0x00, 2, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flicker " << int(c.flicker_free) << " mode " << int(c.mode));
        ConfigRecord record = default_config;
        record.flicker_free = c.flicker_free;
        write_file(record);
        run({}, c.mode);
        EXPECT_EQ(video_state.snow_wait, c.snow_wait);
    }
    // A restore puts 0xFF back in the record but leaves the waiting in force.
    ConfigRecord record = default_config;
    record.flicker_free = 0x00;
    write_file(record);
    run({R});
    EXPECT_EQ(config.flicker_free, 0xFF);
    EXPECT_EQ(video_state.snow_wait, 0xFF);
}

TEST_F(InteractiveTest, AMissingMenuIsSkippedNotUsed) {
    // A resource without MAIN: the main loop sees a cancel and quits cleanly.
    Bytes before = write_file(default_config);
    fresh_run();
    menu_named("MAIN")->name[0] = 'X';
    int code = memory_run([](void*) { run_interactive(); }, nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(file_bytes(), before);

    // Without OPENERR, a failed open still ends with its code.
    unlink("PELKO.COM");
    fresh_run();
    menu_named("OPENERR")->name[0] = 'X';
    code = memory_run([](void*) { run_interactive(); }, nullptr);
    EXPECT_EQ(code, 1);
    reset_menus();
}

TEST_F(InteractiveTest, EntryWithoutSlashRunsTheInteractiveMode) {
    write_file(default_config);
    for (const char* argument : {"-H/tmp", "H/tmp"}) {
        fresh_run();
        memory_push_keys({Q});
        static const char* argv[3];
        argv[0] = "pelkocfg";
        argv[1] = argument;
        argv[2] = nullptr;
        int code = memory_run([](void*) { program_entry(2, argv); }, nullptr);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(memory_keys_pending(), 0u) << "the main menu took the key";
        EXPECT_EQ(record_in(file_bytes()).support_path[0], 'C') << "the argument changes nothing";
    }
}



// The whole program with a mouse: every item of MAIN and of the questions
// clicked, and the driver reset at the start and at the end, its cursor
// never shown under a write.
class InteractiveMouse : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        mouse_ = MEMORY_MOUSE_DRIVER;
    }
};

// MAIN's items on rows 9 to 17 (from column 23); " Yes" and " No" of a
// question on row 22, from columns 32 and 46.
const KeyCode EDIT = press_at(9, 40), COLOURS = press_at(11, 23), RESTORE = press_at(13, 61),
              SAVE = press_at(15, 30), QUIT = press_at(17, 40), YES = press_at(22, 35), NO = press_at(22, 48);

TEST_F(InteractiveMouse, EveryMainMenuItemAndAnswerIsAClick) {
    ConfigRecord record = default_config;
    record.sort_criteria = 3;
    const Bytes before = write_file(record);
    // Into the items and out, into the colours and out by ESC's name, the
    // defaults back without a question, save declined, quit confirmed.
    InteractiveRun result =
        run({EDIT, KEY_ESC, COLOURS, press_at(24, 2), RESTORE, SAVE, NO, QUIT, NO, QUIT, YES});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.file, before) << "quit throws the restored defaults away";
    EXPECT_TRUE(screen_blank());
    EXPECT_EQ(memory_keys_pending(), 0u);

    result = run({RESTORE, SAVE, YES});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(record_in(result.file).sort_criteria, 0) << "the defaults saved";

    const std::vector<std::string>& log = memory_mouse_log();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"installed", "reset", "wheel_api"}));
    EXPECT_EQ(log.back(), "reset") << "reset again at the end";
    EXPECT_EQ(memory_counts().under_mouse_cursor, 0);
    expect_cursor_left_at_row_24();
}

// A keyboard-only run leaves the same screen and file with a driver as without.
TEST_F(InteractiveMouse, KeysAloneDoTheSameWithAndWithoutADriver) {
    const std::vector<Keys> scripts = {
        {typed('m'), KEY_DOWN, KEY_ENTER, KEY_END, KEY_ENTER},
        {typed('m'), KEY_ENTER, KEY_BACKSPACE, typed('X'), KEY_ENTER, KEY_ESC, S, KEY_ENTER},
        {typed('d'), KEY_F1, KEY_F8, KEY_ENTER, R, Y},
        {R, S, KEY_RIGHT},
    };
    for (const Keys& keys : scripts) {
        write_file(default_config);
        mouse_ = MEMORY_MOUSE_NONE;
        const InteractiveRun without = run(keys);
        const Bytes screen(memory_buffer(), memory_buffer() + SCREEN_BYTES);
        write_file(default_config);
        mouse_ = MEMORY_MOUSE_DRIVER;
        const InteractiveRun with = run(keys);
        EXPECT_EQ(with.code, without.code);
        EXPECT_EQ(with.file, without.file);
        EXPECT_EQ(Bytes(memory_buffer(), memory_buffer() + SCREEN_BYTES), screen);
        EXPECT_EQ(memory_counts().under_mouse_cursor, 0);
        EXPECT_GT(memory_mouse_log().size(), 3u) << "the driver was asked";
    }
}

}  // namespace
