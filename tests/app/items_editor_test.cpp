// The items editor end to end: value texts, every item's change, the path
// and form length entries, with the record checked in memory and on file.
#include <gtest/gtest.h>

#include <cstring>

#include "app/run_state.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"
#include "program_fixture.h"
#include "screen/keyboard.h"
#include "screen/video_state.h"

namespace {

const KeyCode m = typed('m'), Q = typed('Q'), S = typed('S');
const int VALUE_SCREEN_COLUMN = 59;  // CONFIG text starts at column 3, values 56 further on

// The keys that put the bar on an item, counted from 1. The editor opens on item 1, so item 12
// takes m and then 11 presses of Down. This holds only for the first opening in a run, because the
// editor remembers its item afterwards.
Keys open_item(int item) { return Keys{m} + repeat(KEY_DOWN, item - 1); }

// Fills a value with blanks to the 20 cells of the value column, so that a comparison also catches
// remains of a longer value drawn before. The value must not be longer than 20 characters, or the
// subtraction wraps round.
std::string padded(const std::string& value) { return value + std::string(20 - value.size(), ' '); }

class ItemsEditorTest : public ProgramTest {
  protected:
    // Each test starts from a file holding the defaults. Tests that need another record write the
    // file again before they run the program.
    void SetUp() override {
        ProgramTest::SetUp();
        write_file(default_config);
    }
};

TEST_F(ItemsEditorTest, DefaultRecordShowsEveryValueInTheConfigMenu) {
    InteractiveRun result = run({m});
    // The script stops inside the menu, so the run ends when the program asks for a key that is
    // not there. That leaves the menu on the screen for the checks below. Scripts that quit or
    // save end with code 0 instead.
    ASSERT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    const char* values[] = {"C:\\PELKO", "RGB/MONOCHROME", "YES",     "ON",         "SCROLLING",
                            "NO",        "THREE COLUMNS",  "\".\"",   "SELECTABLE", "NO",
                            "NAME",      "ASCENDING",      "PRINTER", "55"};
    // Item n stands on row n + 3: the path on row 4, the form length on row 17.
    for (int item = 1; item <= 14; ++item)
        EXPECT_EQ(memory_text(item + 3, VALUE_SCREEN_COLUMN, 20), padded(values[item - 1]))
            << "item " << item;
    EXPECT_EQ(memory_text(4, 3, 14), "Pelko Path    ");
    EXPECT_EQ(memory_text(2, 29, 25), "Pelko Configuration Items");
    EXPECT_EQ(memory_text(21, 3, 19), "Return to Main Menu");
    EXPECT_EQ(memory_text(23, 3, 52), "  Set the path where Pelko support files are stored.");
    EXPECT_EQ(memory_attr(4, 3), 0x70) << "the bar starts on the path";
    // The length counts screen cells. Each arrow fills one cell, however many bytes it has in the
    // string.
    EXPECT_EQ(memory_text(25, 3, 35), " \u2191\u2193 Select Item   ENTER Change Item");
}

// One step from the default record: the item chosen, the text it must then show and the byte it
// must store. For print_handle the byte compared is the low one of the word.
struct ItemChange {
    int item;
    const char* text;
    size_t field;  // offset in the record
    uint8_t stored;
};

// Items 1 and 14 are left out because Enter opens a text entry on them instead of stepping a
// value. No run in the loop saves, so each one reads the default record from the file again.
TEST_F(ItemsEditorTest, ChoosingAnItemStepsItsValueAndRedrawsIt) {
    const ItemChange cases[] = {
        {2, "COMPOSITE", offsetof(ConfigRecord, display_type), 0x00},
        {3, "NO", offsetof(ConfigRecord, flicker_free), 0x00},
        {4, "OFF", offsetof(ConfigRecord, audible_error), 0x00},
        {5, "FIXED", offsetof(ConfigRecord, highlight_fixed), 0xFF},
        {6, "YES", offsetof(ConfigRecord, keep_filespec), 0xFF},
        {7, "TWO COLUMNS", offsetof(ConfigRecord, file_display_format), 1},
        {8, "\" \"", offsetof(ConfigRecord, name_separator), 0x20},
        {9, "BYPASSED", offsetof(ConfigRecord, small_window_bypassed), 0xFF},
        {10, "YES", offsetof(ConfigRecord, system_hidden_access), 0xFF},
        {11, "EXTENSION", offsetof(ConfigRecord, sort_criteria), 1},
        {12, "DESCENDING", offsetof(ConfigRecord, sort_ascending), 0x00},
        {13, "STANDARD OUTPUT", offsetof(ConfigRecord, print_handle), 1},
    };
    for (const ItemChange& c : cases) {
        SCOPED_TRACE(c.item);
        InteractiveRun result = run(open_item(c.item) + Keys{KEY_ENTER});
        ASSERT_EQ(result.code, RUN_KEYS_EXHAUSTED);
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&config)[c.field], c.stored);
        // The item's text is checked in the menu itself as well as on the screen. The value starts
        // at index 56 of the text and is 20 characters long.
        EXPECT_EQ(config_item_text(static_cast<uint8_t>(c.item)).substr(56), padded(c.text));
        EXPECT_EQ(memory_text(c.item + 3, VALUE_SCREEN_COLUMN, 20), padded(c.text));
        EXPECT_EQ(memory_attr(c.item + 3, VALUE_SCREEN_COLUMN), 0x70) << "redrawn in the bar attribute";
        EXPECT_TRUE(config_changed);
    }
    // The change reaches the file only through save.
    InteractiveRun result = run(open_item(12) + Keys{KEY_ENTER, KEY_ESC, S, KEY_ENTER});
    EXPECT_EQ(result.code, 0);
    ConfigRecord expected = default_config;
    expected.sort_ascending = 0x00;
    EXPECT_EQ(std::memcmp(result.file.data() + CONFIG_RECORD_OFFSET, &expected, sizeof expected), 0);
}

// Drawing the menu must neither correct nor reject a value it does not know. It leaves the sample
// text of the menu resource, recognisable by its underscores, in place of a padded value.
TEST_F(ItemsEditorTest, ValuesOutsideTheListsKeepTheSampleTextUntilChosen) {
    ConfigRecord record = default_config;
    record.display_type = 0x05;
    record.file_display_format = 9;
    record.small_window_bypassed = 0x42;
    // The low byte alone would be 4, the printer. The sample text appears only if the whole word
    // is compared.
    record.print_handle = 0x0104;
    write_file(record);
    InteractiveRun result = run({m});
    ASSERT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    EXPECT_EQ(memory_text(5, VALUE_SCREEN_COLUMN, 20), "RGB/MONOCHROME______");
    EXPECT_EQ(memory_text(10, VALUE_SCREEN_COLUMN, 20), "1 COLUMN____________");
    EXPECT_EQ(memory_text(12, VALUE_SCREEN_COLUMN, 20), "NONSELECTABLE_______");
    EXPECT_EQ(memory_text(16, VALUE_SCREEN_COLUMN, 20), "STANDARD OUTPUT_____");

    // Choosing an item moves an unlisted value to a listed one: 5 becomes COMPOSITE and format 9
    // goes to the first entry, THREE COLUMNS. The file is not saved in between, so each run meets
    // the same odd values.
    const struct {
        int item;
        const char* text;
    } chosen[] = {{2, "COMPOSITE"}, {7, "THREE COLUMNS"}, {9, "SELECTABLE"}, {13, "STANDARD OUTPUT"}};
    for (const auto& c : chosen) {
        result = run(open_item(c.item) + Keys{KEY_ENTER});
        EXPECT_EQ(memory_text(c.item + 3, VALUE_SCREEN_COLUMN, 20), padded(c.text)) << c.item;
    }
    // The record in memory is the one left by the last run, which chose item 13. The word must be
    // exactly 1, so the high byte of 0x0104 has to be cleared too.
    EXPECT_EQ(uint16_t{config.print_handle}, 1);
}

// A step checked through the saved file: the field starts as from and must be stored as to. An
// on/off field holding an odd non-zero value goes to 0x00, as 0x42 does for the flicker item. The
// separator goes to a space from anything but a space, and the print handle to 1 from anything but
// 1.
struct StoredChange {
    const char* what;
    int item;
    size_t field;  // offset in the record; print_handle is a word, the others bytes
    uint16_t from;
    uint16_t to;
    const char* text;    // shown once chosen
    const char* sample;  // shown before, for a value outside the list; nullptr for a listed one
};

// Reads a field by its offset, as a word for print_handle and as a byte otherwise. The word is
// stored low byte first, so the bytes 00 04 give 0x0400, which is not the printer's 4.
uint16_t field_value(const ConfigRecord& record, size_t field) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record) + field;
    return field == offsetof(ConfigRecord, print_handle) ? static_cast<uint16_t>(bytes[0] | bytes[1] << 8)
                                                         : bytes[0];
}

// The counterpart of field_value. The high byte is written only for print_handle, because after a
// byte field the next byte belongs to another field.
void set_field(ConfigRecord& record, size_t field, uint16_t value) {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&record) + field;
    bytes[0] = static_cast<uint8_t>(value);
    if (field == offsetof(ConfigRecord, print_handle)) bytes[1] = static_cast<uint8_t>(value >> 8);
}

// Each item chosen from its other listed value, and from a value outside its
// list, which shows the resource's sample text until the item is chosen.
TEST_F(ItemsEditorTest, EveryItemStepsFromItsOtherValueAndFromOutsideItsList) {
    const StoredChange cases[] = {
        {"display back", 2, offsetof(ConfigRecord, display_type), 0x00, 0x20, "RGB/MONOCHROME", nullptr},
        {"flicker back", 3, offsetof(ConfigRecord, flicker_free), 0x00, 0xFF, "YES", nullptr},
        {"flicker odd", 3, offsetof(ConfigRecord, flicker_free), 0x42, 0x00, "NO", "YES_________________"},
        {"audible back", 4, offsetof(ConfigRecord, audible_error), 0x00, 0xFF, "ON", nullptr},
        {"audible odd", 4, offsetof(ConfigRecord, audible_error), 0x01, 0x00, "OFF", "OFF_________________"},
        {"bar back", 5, offsetof(ConfigRecord, highlight_fixed), 0xFF, 0x00, "SCROLLING", nullptr},
        {"bar odd", 5, offsetof(ConfigRecord, highlight_fixed), 0x80, 0x00, "SCROLLING",
         "SCROLLING___________"},
        {"filespec back", 6, offsetof(ConfigRecord, keep_filespec), 0xFF, 0x00, "NO", nullptr},
        {"filespec odd", 6, offsetof(ConfigRecord, keep_filespec), 0x7F, 0x00, "NO", "YES_________________"},
        {"format round", 7, offsetof(ConfigRecord, file_display_format), 2, 0, "THREE COLUMNS", nullptr},
        {"format 0xFF", 7, offsetof(ConfigRecord, file_display_format), 0xFF, 0, "THREE COLUMNS",
         "1 COLUMN____________"},
        {"separator back", 8, offsetof(ConfigRecord, name_separator), 0x20, 0x2E, "\".\"", nullptr},
        {"separator odd", 8, offsetof(ConfigRecord, name_separator), 0x2C, 0x20, "\" \"",
         "\".\"_________________"},
        {"window back", 9, offsetof(ConfigRecord, small_window_bypassed), 0xFF, 0x00, "SELECTABLE", nullptr},
        {"hidden back", 10, offsetof(ConfigRecord, system_hidden_access), 0xFF, 0x00, "NO", nullptr},
        {"hidden odd", 10, offsetof(ConfigRecord, system_hidden_access), 0x01, 0x00, "NO",
         "YES_________________"},
        {"criteria round", 11, offsetof(ConfigRecord, sort_criteria), 4, 0, "NAME", nullptr},
        {"criteria odd", 11, offsetof(ConfigRecord, sort_criteria), 9, 0, "NAME", "UNSORTED____________"},
        {"order back", 12, offsetof(ConfigRecord, sort_ascending), 0x00, 0xFF, "ASCENDING", nullptr},
        {"order odd", 12, offsetof(ConfigRecord, sort_ascending), 0xFE, 0x00, "DESCENDING",
         "DESCENDING__________"},
        {"printer back", 13, offsetof(ConfigRecord, print_handle), 1, 4, "PRINTER", nullptr},
        {"printer odd", 13, offsetof(ConfigRecord, print_handle), 0x0400, 1, "STANDARD OUTPUT",
         "STANDARD OUTPUT_____"},
    };
    for (const StoredChange& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigRecord record = default_config;
        set_field(record, c.field, c.from);
        write_file(record);
        // The sample text needs a run of its own that stops in the menu, since the next run
        // changes the value and leaves the screen.
        if (c.sample != nullptr) {
            ASSERT_EQ(run({m}).code, RUN_KEYS_EXHAUSTED);
            EXPECT_EQ(memory_text(c.item + 3, VALUE_SCREEN_COLUMN, 20), c.sample);
        }
        InteractiveRun result = run(open_item(c.item) + Keys{KEY_ENTER, KEY_ESC, S, KEY_ENTER});
        ASSERT_EQ(result.code, 0);
        EXPECT_EQ(field_value(record_in(result.file), c.field), c.to);
        EXPECT_EQ(config_item_text(static_cast<uint8_t>(c.item)).substr(56), padded(c.text));
        // Puts the old value back into the saved record. If the result equals the record written
        // at the start, the step changed no byte outside its own field.
        ConfigRecord others = record_in(result.file);
        set_field(others, c.field, c.from);
        EXPECT_EQ(std::memcmp(&others, &record, sizeof record), 0) << "no other field changed";
    }
}

// The index into each list is the number of presses, with the default at 0. The last entry repeats
// the first, so three presses bring the format back to THREE COLUMNS and five bring the sort order
// back to NAME. Every run starts again from the unsaved default file.
TEST_F(ItemsEditorTest, ChoiceCyclesComeBackToTheirStart) {
    const char* formats[] = {"THREE COLUMNS", "TWO COLUMNS", "ONE COLUMN", "THREE COLUMNS"};
    const char* criteria[] = {"NAME", "EXTENSION", "DATE", "SIZE", "UNSORTED", "NAME"};
    for (int presses = 1; presses <= 3; ++presses) {
        run(open_item(7) + repeat(KEY_ENTER, presses));
        EXPECT_EQ(memory_text(10, VALUE_SCREEN_COLUMN, 20), padded(formats[presses])) << presses;
    }
    for (int presses = 1; presses <= 5; ++presses) {
        run(open_item(11) + repeat(KEY_ENTER, presses));
        EXPECT_EQ(memory_text(14, VALUE_SCREEN_COLUMN, 20), padded(criteria[presses])) << presses;
    }
}

// The two values are opposites: flicker_free at 0x00 turns snow_wait to 0xFF, and a second press
// undoes both. The switch takes effect on choosing the item, without a save or a restart.
TEST_F(ItemsEditorTest, FlickerItemSwitchesRetraceWaiting) {
    run(open_item(3) + Keys{KEY_ENTER});
    EXPECT_EQ(config.flicker_free, 0x00);
    EXPECT_EQ(video_state.snow_wait, 0xFF);
    run(open_item(3) + Keys{KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(config.flicker_free, 0xFF);
    EXPECT_EQ(video_state.snow_wait, 0x00);
    // Other items leave the waiting alone.
    run(open_item(2) + Keys{KEY_ENTER});
    EXPECT_EQ(video_state.snow_wait, 0x00);
}

// A path of up to 20 characters starts at index 56 like the other values. A longer one starts at
// 76 minus its length, so that it ends on the last cell: 21 characters start at 55 and 50 start at
// 26. The empty path is given start 76, which makes the check for blanks cover everything after
// the label.
TEST_F(ItemsEditorTest, PathIsPlacedToEndOnTheLastCellWhenLong) {
    struct Case {
        size_t length;
        size_t start;
    } cases[] = {{20, 56}, {21, 55}, {50, 26}, {1, 56}, {0, 76}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ConfigRecord record = default_config;
        std::string path;
        // Running through the alphabet makes neighbouring characters differ, so a path shifted by
        // one cell does not match by accident.
        for (size_t i = 0; i < c.length; ++i) path += static_cast<char>('a' + i % 26);
        store_support_path(&record, path.c_str());
        write_file(record);
        run({m});
        std::string text = config_item_text(1);
        // The checks below cut the text at fixed positions up to 76, and substr throws when the
        // position lies past the end. A wrong length must therefore stop the test here.
        ASSERT_EQ(text.size(), 76u);
        EXPECT_EQ(text.substr(0, 14), "Pelko Path    ");
        EXPECT_EQ(text.substr(14, c.start - 14), std::string(c.start - 14, ' '));
        EXPECT_EQ(text.substr(c.start, c.length), path);
        EXPECT_EQ(text.substr(c.start + c.length), std::string(76 - c.start - c.length, ' '));
    }
}

TEST_F(ItemsEditorTest, APathFillingTheWholeFieldShowsAndEditsAsFiftyCharacters) {
    ConfigRecord record = default_config;
    // Fills the field to its last byte, leaving no terminating null. The code that shows and edits
    // the path must stop at 50 characters by itself. Backspace then takes off the fiftieth A, Z
    // replaces it, and the saved field has its null at index 50.
    std::memset(record.support_path, 'A', sizeof record.support_path);
    write_file(record);
    InteractiveRun result = run({m, KEY_ENTER, KEY_BACKSPACE, typed('Z'), KEY_ENTER, KEY_ESC, S, KEY_ENTER});
    EXPECT_EQ(result.code, 0);
    ConfigRecord saved = record_in(result.file);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.support_path), 50), std::string(49, 'A') + "Z");
    EXPECT_EQ(saved.support_path[50], 0);
    EXPECT_EQ(uint16_t{saved.file_capacity}, uint16_t{record.file_capacity})
        << "nothing past the field is touched";
}

TEST_F(ItemsEditorTest, PathEntryAppendsCorrectsAndKeeps) {
    // The field starts after the prompt's arrow, with the cursor after the text.
    InteractiveRun result = run({m, KEY_ENTER});
    ASSERT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    EXPECT_EQ(memory_text(23, 5, 30), "Enter new Pelko directory path");
    // The arrow takes columns 5 and 6 and the eight characters of the path columns 7 to 14. The
    // cursor is thus on column 15, which the video state, counting from 0, reports as 14. The
    // blank at the end shows that nothing follows the path.
    EXPECT_EQ(memory_text(24, 5, 11), "->C:\\PELKO ");
    EXPECT_EQ(memory_video().cursor_shape, 0x000D);
    EXPECT_EQ(memory_video().cursor_row, 23);
    EXPECT_EQ(memory_video().cursor_column, 14);

    // Keys typed between opening the entry and the Enter that ends it. Twelve backspaces on eight
    // characters show that the extra ones do nothing. Esc does not cancel the entry, while the key
    // 0x0082 carries a character and is added to the path.
    struct Case {
        const char* what;
        Keys keys;
        std::string path;
    } cases[] = {
        {"enter at once", {}, "C:\\PELKO"},
        {"append", typed_text("\\TEST"), "C:\\PELKO\\TEST"},
        {"correct", repeat(KEY_BACKSPACE, 3) + typed_text("X"), "C:\\PEX"},
        {"empty", repeat(KEY_BACKSPACE, 12), ""},
        {"space and keys without a character ignored",
         typed_text(" ") + Keys{KEY_ESC, KEY_TAB, KEY_LEFT, KEY_F1, 0x0082}, "C:\\PELKO\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(default_config);
        // The first Enter after the typed keys closes the entry, Esc leaves the editor, and S with
        // Enter saves.
        result = run(Keys{m, KEY_ENTER} + c.keys + Keys{KEY_ENTER, KEY_ESC, S, KEY_ENTER});
        ASSERT_EQ(result.code, 0);
        ConfigRecord saved = record_in(result.file);
        EXPECT_STREQ(reinterpret_cast<const char*>(saved.support_path), c.path.c_str());
        // The path is compared only up to its null. Everything from the end of its field to the
        // end of the record must still match the defaults.
        constexpr size_t after_path = offsetof(ConfigRecord, support_path) + SUPPORT_PATH_SIZE;
        EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&saved) + after_path,
                              reinterpret_cast<const uint8_t*>(&default_config) + after_path,
                              CONFIG_RECORD_SIZE - after_path),
                  0);
    }
}

// The entry's prompt is drawn over row 23, where the menu keeps its help line. Leaving the entry
// must therefore bring back the help line and hide the cursor, besides showing the new value.
TEST_F(ItemsEditorTest, AfterAnEntryTheWholeConfigMenuIsDrawnAgain) {
    InteractiveRun result = run({m, KEY_ENTER, KEY_BACKSPACE, KEY_ENTER});
    ASSERT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    EXPECT_EQ(memory_text(4, VALUE_SCREEN_COLUMN, 20), padded("C:\\PELK"));
    EXPECT_EQ(memory_text(23, 3, 52), "  Set the path where Pelko support files are stored.");
    EXPECT_EQ(memory_video().cursor_shape, 0x200D) << "the cursor is hidden again";
}

TEST_F(ItemsEditorTest, FormLengthEntryStoresAcceptedNumbersAndHoldsRefusedOnes) {
    const Keys open_form = open_item(14) + Keys{KEY_ENTER};
    // The field holds at most six characters, so six backspaces empty it whatever it contains.
    const Keys clear = repeat(KEY_BACKSPACE, 6);
    // An accepted number has to fit 16 bits, and it is shown with a comma between the thousands
    // whether or not one was typed. An empty entry stores 0. For refused texts the stored value is
    // the 7 of the retry: 65536 is one too many, and letters and a minus sign are not accepted.
    struct Case {
        const char* typed;
        bool accepted;
        uint16_t stored;
        const char* shown;
    } cases[] = {
        {"1,000", true, 1000, "1,000"},
        {"1000", true, 1000, "1,000"},
        {"", true, 0, "0"},
        {"65,535", true, 65535, "65,535"},
        {"65536", false, 7, "7"},
        {"123456", false, 7, "7"},
        {"12a", false, 7, "7"},
        {"-5", false, 7, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The row before saved its number, so the default of 55 has to be written back first.
        write_file(default_config);
        // A refused text stays for correcting; the retry types 7.
        Keys keys = open_form + clear + typed_text(c.typed) + Keys{KEY_ENTER};
        if (!c.accepted) keys = keys + clear + typed_text("7") + Keys{KEY_ENTER};
        InteractiveRun result = run(keys + Keys{KEY_ESC, S, KEY_ENTER});
        ASSERT_EQ(result.code, 0);
        EXPECT_EQ(uint16_t{record_in(result.file).form_length}, c.stored);
        EXPECT_EQ(config_item_text(14).substr(56), padded(c.shown));

        // A second run stops right after the refusal, without the retry, to see the entry while it
        // is still open.
        if (!c.accepted) {
            write_file(default_config);
            result = run(open_form + clear + typed_text(c.typed) + Keys{KEY_ENTER});
            ASSERT_EQ(result.code, RUN_KEYS_EXHAUSTED);
            EXPECT_EQ(memory_text(24, 7, 8),
                      std::string(c.typed) + std::string(8 - std::strlen(c.typed), ' '));
            // The field starts on column 7, which is 6 when counted from 0. After "12a" the cursor
            // has to stand at 9, just behind the text and ready for correction.
            EXPECT_EQ(memory_video().cursor_column, 6 + std::strlen(c.typed));
            EXPECT_EQ(uint16_t{config.form_length}, 55) << "nothing stored while refused";
        }
    }
}

// The entry opens holding 55, and typed characters go behind it. Four zeros fill the six places
// and the 9 is dropped, which gives 550000.
TEST_F(ItemsEditorTest, FormLengthFieldTakesSixCharactersAtMost) {
    InteractiveRun result = run(open_item(14) + Keys{KEY_ENTER} + typed_text("00009"));
    ASSERT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    EXPECT_EQ(memory_text(24, 5, 10), "->550000  ");
    // Since 550000 is above 65535, Enter does not close the entry. The Esc, S and Enter that
    // follow are taken by the entry too, so no save happens and the keys run out.
    result =
        run(open_item(14) + Keys{KEY_ENTER} + typed_text("00009") + Keys{KEY_ENTER, KEY_ESC, S, KEY_ENTER});
    EXPECT_EQ(result.code, RUN_KEYS_EXHAUSTED) << "550000 is refused and the entry stays open";
}

TEST_F(ItemsEditorTest, LeavingTheEditorAndComingBack) {
    // Esc and Return to Main Menu both go back; the editor keeps its item.
    InteractiveRun result = run({m, KEY_DOWN, KEY_DOWN, KEY_ESC, m});
    ASSERT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    // Two presses of Down put the bar on item 3, which stands on row 6. It must still be there
    // after leaving the editor and opening it again in the same run.
    EXPECT_EQ(memory_attr(6, 3), 0x70) << memory_screen_dump(true);
    // End moves the bar to the last entry, Return to Main Menu, and the title shows that Enter on
    // it went back.
    result = run({m, KEY_END, KEY_ENTER});
    EXPECT_EQ(memory_text(2, 6, 29), "Pelko  Configuration  Utility");
    // Nothing changed yet, so quit asks nothing.
    result = run({m, KEY_ESC, Q});
    EXPECT_EQ(result.code, 0);
    // Choosing the path and keeping it still counts as a change.
    result = run({m, KEY_ENTER, KEY_ENTER, KEY_ESC, Q});
    EXPECT_EQ(result.code, RUN_KEYS_EXHAUSTED);
    EXPECT_EQ(memory_text(20, 28, 28), "Quit and throw away changes?");
}

}  // namespace
