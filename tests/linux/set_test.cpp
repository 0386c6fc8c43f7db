// pelkocfg --set and --set-defaults on the real program: every setting by
// its words and its numbers, every kind of refusal leaving the file byte for
// byte as it was, several settings in one run, and --show giving back what
// was set.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "tests/linux/cli_support.h"
#include "tools/make_sample/sample_file.h"

namespace {

// Runs the real pelkocfg program against a PELKO.COM file in a temporary directory and judges it
// by exit code, printed text and the file's full contents. The fixture writes a file image built
// round a known record and keeps a copy of it. After a run, the file is read back and compared
// either with an image built from the expected record or, for a refusal, with that copy. Both
// sides of a comparison must use the same file size. Paths are code page 437 bytes in a record but
// UTF-8 on the command line and in the output.
constexpr size_t FILE_SIZE = 300;

using Change = void (*)(ConfigRecord&);

// Takes the path as code page 437 bytes and adds no terminator. The length is not checked, so the
// path must fit in support_path.
void set_path(ConfigRecord& r, const std::string& path) {
    // Clearing the whole field first removes the tail of a longer earlier path, which would
    // otherwise spoil the byte-for-byte comparison.
    std::memset(r.support_path, 0, sizeof r.support_path);
    std::memcpy(r.support_path, path.data(), path.size());
}

// Exactly 50 characters, the longest path accepted: 2 for the drive, four parts of 10, and a last
// part of 8. One more character makes the refused case.
const std::string FIFTY = "C:\\A23456789\\B23456789\\C23456789\\D23456789\\E234567";

// GoogleTest builds a new fixture for each test, so directory and file are not shared between
// tests. Within one test they are, so a loop over rows has to call start_with again for each row.
class Set : public ::testing::Test {
  protected:
    // Puts the same bytes on disk and in the file member, which makes that member the "before"
    // picture for the refusal checks. Calling it again replaces both.
    void start_with(const ConfigRecord& record) {
        file = file_with_record(&record, FILE_SIZE);
        write_file(dir / "PELKO.COM", file);
    }
    // Reads the disk on each call, so it shows what the program left there and not the copy kept
    // in memory.
    Bytes now() const { return read_file(dir / "PELKO.COM"); }
    // The program is given the temporary directory and no file name; PELKO.COM there is the file
    // these tests expect it to change.
    ProgramRun run(const Args& args) { return run_pelkocfg(args, dir.path()); }
    TempDir dir{false};
    Bytes file;
};

// From a record where every setting is outside its list, so each change
// shows; nothing else in the file moves.
TEST_F(Set, EverySettingByItsWordsAndNumbers) {
    struct Row {
        // The forms covered include words in any letter case, decimal, and hexadecimal with 0x for
        // settings that have a list. form_length ignores commas and spaces, so " 6 6 " gives 66,
        // and an empty value gives 0.
        std::string assignment;
        // The lambdas convert to this plain function pointer only because they capture nothing.
        // FIFTY can be used inside one since it has namespace scope; a local string could not.
        Change change;
    } rows[] = {
        {"display_type=RGB/MONOCHROME", [](ConfigRecord& r) { r.display_type = 0x20; }},
        {"display_type=composite", [](ConfigRecord& r) { r.display_type = 0x00; }},
        {"display_type=32", [](ConfigRecord& r) { r.display_type = 0x20; }},
        {"display_type=0x00", [](ConfigRecord& r) { r.display_type = 0x00; }},
        {"flicker_free=YES", [](ConfigRecord& r) { r.flicker_free = 0xFF; }},
        {"flicker_free=no", [](ConfigRecord& r) { r.flicker_free = 0x00; }},
        {"flicker_free=255", [](ConfigRecord& r) { r.flicker_free = 0xFF; }},
        {"flicker_free=0xff", [](ConfigRecord& r) { r.flicker_free = 0xFF; }},
        {"audible_error=On", [](ConfigRecord& r) { r.audible_error = 0xFF; }},
        {"audible_error=OFF", [](ConfigRecord& r) { r.audible_error = 0x00; }},
        {"audible_error=0", [](ConfigRecord& r) { r.audible_error = 0x00; }},
        {"highlight_fixed=scrolling", [](ConfigRecord& r) { r.highlight_fixed = 0x00; }},
        {"highlight_fixed=Fixed", [](ConfigRecord& r) { r.highlight_fixed = 0xFF; }},
        {"highlight_fixed=255", [](ConfigRecord& r) { r.highlight_fixed = 0xFF; }},
        {"keep_filespec=yes", [](ConfigRecord& r) { r.keep_filespec = 0xFF; }},
        {"keep_filespec=NO", [](ConfigRecord& r) { r.keep_filespec = 0x00; }},
        {"keep_filespec=0", [](ConfigRecord& r) { r.keep_filespec = 0x00; }},
        {"file_display_format=three columns", [](ConfigRecord& r) { r.file_display_format = 0; }},
        {"file_display_format=TWO COLUMNS", [](ConfigRecord& r) { r.file_display_format = 1; }},
        {"file_display_format=One Column", [](ConfigRecord& r) { r.file_display_format = 2; }},
        {"file_display_format=1", [](ConfigRecord& r) { r.file_display_format = 1; }},
        {"name_separator=\" \"", [](ConfigRecord& r) { r.name_separator = ' '; }},
        {"name_separator=\".\"", [](ConfigRecord& r) { r.name_separator = '.'; }},
        {"name_separator= ", [](ConfigRecord& r) { r.name_separator = ' '; }},
        {"name_separator=.", [](ConfigRecord& r) { r.name_separator = '.'; }},
        {"name_separator=32", [](ConfigRecord& r) { r.name_separator = ' '; }},
        {"name_separator=0x2E", [](ConfigRecord& r) { r.name_separator = '.'; }},
        {"small_window_bypassed=selectable", [](ConfigRecord& r) { r.small_window_bypassed = 0x00; }},
        {"small_window_bypassed=BYPASSED", [](ConfigRecord& r) { r.small_window_bypassed = 0xFF; }},
        {"small_window_bypassed=255", [](ConfigRecord& r) { r.small_window_bypassed = 0xFF; }},
        {"system_hidden_access=Yes", [](ConfigRecord& r) { r.system_hidden_access = 0xFF; }},
        {"system_hidden_access=no", [](ConfigRecord& r) { r.system_hidden_access = 0x00; }},
        {"system_hidden_access=0XFF", [](ConfigRecord& r) { r.system_hidden_access = 0xFF; }},
        {"sort_criteria=name", [](ConfigRecord& r) { r.sort_criteria = 0; }},
        {"sort_criteria=Extension", [](ConfigRecord& r) { r.sort_criteria = 1; }},
        {"sort_criteria=DATE", [](ConfigRecord& r) { r.sort_criteria = 2; }},
        {"sort_criteria=size", [](ConfigRecord& r) { r.sort_criteria = 3; }},
        {"sort_criteria=unsorted", [](ConfigRecord& r) { r.sort_criteria = 4; }},
        {"sort_criteria=3", [](ConfigRecord& r) { r.sort_criteria = 3; }},
        {"sort_ascending=ascending", [](ConfigRecord& r) { r.sort_ascending = 0xFF; }},
        {"sort_ascending=DESCENDING", [](ConfigRecord& r) { r.sort_ascending = 0x00; }},
        {"sort_ascending=0", [](ConfigRecord& r) { r.sort_ascending = 0x00; }},
        {"print_handle=standard output", [](ConfigRecord& r) { r.print_handle = 1; }},
        {"print_handle=PRINTER", [](ConfigRecord& r) { r.print_handle = 4; }},
        {"print_handle=1", [](ConfigRecord& r) { r.print_handle = 1; }},
        {"print_handle=0x0004", [](ConfigRecord& r) { r.print_handle = 4; }},
        {"form_length=0", [](ConfigRecord& r) { r.form_length = 0; }},
        {"form_length=55", [](ConfigRecord& r) { r.form_length = 55; }},
        {"form_length=1,000", [](ConfigRecord& r) { r.form_length = 1000; }},
        {"form_length=1000", [](ConfigRecord& r) { r.form_length = 1000; }},
        {"form_length=65,535", [](ConfigRecord& r) { r.form_length = 65535; }},
        {"form_length=", [](ConfigRecord& r) { r.form_length = 0; }},
        {"form_length= 6 6 ", [](ConfigRecord& r) { r.form_length = 66; }},
        {"file_capacity=100", [](ConfigRecord& r) { r.file_capacity = 100; }},
        {"file_capacity=2,500", [](ConfigRecord& r) { r.file_capacity = 2500; }},
        {"file_capacity=65535", [](ConfigRecord& r) { r.file_capacity = 65535; }},
        {"support_path=D:\\TOOLS", [](ConfigRecord& r) { set_path(r, "D:\\TOOLS"); }},
        {"support_path=", [](ConfigRecord& r) { set_path(r, ""); }},
        {"support_path=C:\\caf\xc3\xa9 \xe2\x95\x94",
         [](ConfigRecord& r) { set_path(r, "C:\\caf\x82 \xc9"); }},
        {"support_path=" + FIFTY, [](ConfigRecord& r) { set_path(r, FIFTY); }},
        {"mono_attributes=07 70 0F 8F 07 70 0F 8F",
         [](ConfigRecord& r) {
             const uint8_t set[] = {0x07, 0x70, 0x0F, 0x8F, 0x07, 0x70, 0x0F, 0x8F};
             std::memcpy(r.mono_attributes, set, sizeof set);
         }},
        {"colour_attributes=1e,3,70,8e, 1F,03 ,70,8E",
         [](ConfigRecord& r) {
             // Shows how loosely the eight bytes may be written: "1e" in lower case, a lone "3"
             // for 0x03, and commas with spaces on either side or none.
             const uint8_t set[] = {0x1E, 0x03, 0x70, 0x8E, 0x1F, 0x03, 0x70, 0x8E};
             std::memcpy(r.colour_attributes, set, sizeof set);
         }},
        {"colour_attributes[0]=1F", [](ConfigRecord& r) { r.colour_attributes[0] = 0x1F; }},
        {"colour_attributes[7]=0", [](ConfigRecord& r) { r.colour_attributes[7] = 0x00; }},
        {"mono_attributes[3]=a", [](ConfigRecord& r) { r.mono_attributes[3] = 0x0A; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.assignment);
        // Each row starts again from the odd record, so a setting written by an earlier row cannot
        // hide a failure in this one.
        start_with(odd_record());
        ProgramRun result = run({"--set", row.assignment});
        EXPECT_EQ(result.exit_code, 0);
        // Success is silent: joining the two streams checks in one step that both are empty.
        EXPECT_EQ(result.out + result.err, "");
        // The expectation starts from the same record as the file and gets just this row's change,
        // so a run that also altered another field would fail.
        ConfigRecord expected = odd_record();
        row.change(expected);
        // Compares all 300 bytes, so a stray write outside the record is caught as well.
        EXPECT_EQ(now(), file_with_record(&expected, FILE_SIZE));
    }
}

// One bad name or value refuses the whole command: one line naming it,
// exit 6, the file byte for byte as it was.
TEST_F(Set, EveryRefusalLeavesTheFileAsItWas) {
    // One character over the limit of 50, to pin the boundary from the refused side.
    const std::string fifty_one = FIFTY + "9";
    struct Row {
        // Holds only what follows --set; the loop puts the option in front. The row with an empty
        // list therefore runs a bare --set.
        Args args;
        // Often just a fragment of the message, such as the setting and its quoted value, where
        // another row already spells out the rest.
        std::string reason;
    } rows[] = {
        {{"magic=1"}, "--set: \"magic\" is not a setting"},
        {{"reserved1=0"}, "\"reserved1\" is not a setting"},
        {{"sort_order=descending"}, "\"sort_order\" is not a setting"},
        {{"sort_criteria"}, "\"sort_criteria\" is not NAME=VALUE"},
        {{"=1"}, "\"\" is not a setting"},
        {{"display_type=color"},
         "display_type: \"color\" is not one of RGB/MONOCHROME, COMPOSITE (or 32, 0)"},
        {{"display_type=5"}, "display_type: \"5\" is not one of"},
        {{"display_type="}, "display_type: \"\" is not one of"},
        {{"flicker_free=1"}, "flicker_free: \"1\" is not one of YES, NO (or 255, 0)"},
        {{"flicker_free=0x100"}, "flicker_free: \"0x100\""},
        {{"name_separator=,"}, "name_separator: \",\" is not one of \" \", \".\" (or 32, 46)"},
        {{"sort_criteria=random"},
         "sort_criteria: \"random\" is not one of NAME, EXTENSION, DATE, SIZE, UNSORTED"},
        {{"sort_criteria=5"}, "sort_criteria: \"5\""},
        {{"file_display_format=-1"}, "file_display_format: \"-1\""},
        {{"print_handle=2"}, "print_handle: \"2\" is not one of STANDARD OUTPUT, PRINTER (or 1, 4)"},
        {{"form_length=65536"}, "form_length: \"65536\" is not a number from 0 to 65,535"},
        {{"form_length=65,536"}, "form_length: \"65,536\""},
        {{"form_length=12a"}, "form_length: \"12a\""},
        {{"form_length=-5"}, "form_length: \"-5\""},
        {{"form_length=0x10"}, "form_length: \"0x10\""},
        {{"file_capacity=99"}, "file_capacity: \"99\" is not a number from 100 to 65,535"},
        {{"file_capacity=65536"}, "file_capacity: \"65536\""},
        {{"file_capacity="}, "file_capacity: \"\""},
        {{"support_path=" + fifty_one}, "support_path: the path has more than 50 characters"},
        {{"support_path=C:\\\xe2\x82\xac"},
         "support_path: \"\xe2\x82\xac\" (U+20AC) has no code page 437 form"},
        {{"support_path=C:\\\xe2\x98\xba"},
         "support_path: \"\xe2\x98\xba\" (U+263A) has no code page 437 form"},
        {{"support_path=caf\xe9"}, "support_path: the byte 0xE9 (not UTF-8) has no code page 437 form"},
        {{"support_path=A\tB"}, "support_path: the control character U+0009 has no code page 437 form"},
        {{"colour_attributes=0E 03 70 8E 0F 03 70 0G"},
         "colour_attributes: \"0G\" is not a hexadecimal byte"},
        {{"colour_attributes=0E 03 70 8E 0F 03 70"}, "colour_attributes: 7 bytes given, 8 needed"},
        {{"colour_attributes=0E 03 70 8E 0F 03 70 8E 00"}, "colour_attributes: 9 bytes given, 8 needed"},
        {{"colour_attributes=0E03708E0F03708E"},
         "colour_attributes: \"0E03708E0F03708E\" is not a hexadecimal byte"},
        {{"mono_attributes=0x0F 07 70 8F 0F 07 70 8F"},
         "mono_attributes: \"0x0F\" is not a hexadecimal byte"},
        {{"mono_attributes="}, "mono_attributes: 0 bytes given, 8 needed"},
        {{"colour_attributes[8]=00"}, "colour_attributes[8]: the index is not one of 0 to 7"},
        {{"colour_attributes[]=00"}, "colour_attributes[]: the index is not one of 0 to 7"},
        {{"colour_attributes[2]=100"}, "colour_attributes[2]: \"100\" is not a hexadecimal byte (00 to FF)"},
        {{"colour_attributes[2]="}, "colour_attributes[2]: \"\" is not a hexadecimal byte"},
        {{"form_length[2]=1"}, "\"form_length[2]\" is not a setting"},
        {{"display_type=composite", "sort_criteria=random", "form_length=9"}, "sort_criteria: \"random\""},
        {{"form_length=9", "support_path=" + fifty_one}, "support_path: the path has more than 50"},
        {{}, "--set needs at least one NAME=VALUE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(joined(row.args));
        start_with(odd_record());
        Args args = {"--set"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        ProgramRun result = run(args);
        EXPECT_EQ(result.exit_code, 6);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(is_reason(result.err, {row.reason, "; nothing was written"}));
        // This matters most for the rows that mix good and bad settings. In
        // display_type=composite, sort_criteria=random, form_length=9 the first is valid, yet it
        // must not reach the file.
        EXPECT_EQ(now(), file);
    }
}

// A refused value or name is quoted by its first 60 characters, never
// split in a UTF-8 one, so that a long one keeps the line short.
TEST_F(Set, ARefusalQuotesALongValueShort) {
    // 130,972 characters. Linux limits a single argument to 128 KiB with 4 KiB pages, counting its
    // final NUL. The 100 held back leave room for the longest text added round it, the 22
    // characters of "colour_attributes[" and "]=00".
    const std::string huge(128 * 1024 - 100, '7');
    // Serves as the expected quote of a long value and also as a value of exactly 60 characters,
    // which must be quoted whole without "...". In the index row the name and bracket use 18 of
    // the 60, so 42 sevens remain.
    const std::string sixty(60, '7');
    std::string accents;
    // Each accent is two bytes in UTF-8, so 70 of them make 140 bytes. The expected quote is the
    // first 120 bytes, which is 60 characters; a cut at 60 bytes would show only 30.
    for (int i = 0; i < 70; ++i) accents += "\xc3\xa9";
    struct Row {
        // Unlike the refusal table above, this one includes the option itself, because the last
        // row uses --show.
        Args args;
        std::string reason;
    } rows[] = {
        {{"--set", "form_length=" + huge}, "--set: form_length: \"" + sixty + "...\" is not a number from 0"},
        {{"--set", huge + "=1"}, "--set: \"" + sixty + "...\" is not a setting"},
        {{"--set", huge}, "--set: \"" + sixty + "...\" is not NAME=VALUE"},
        {{"--set", "colour_attributes=" + huge},
         "colour_attributes: \"" + sixty + "...\" is not a hexadecimal"},
        {{"--set", "colour_attributes[" + huge + "]=00"},
         "--set: colour_attributes[" + sixty.substr(18) + "...: the index is not one of 0 to 7"},
        {{"--set", "display_type=" + accents},
         "display_type: \"" + accents.substr(0, 120) + "...\" is not one of"},
        {{"--set", "display_type=" + sixty}, "display_type: \"" + sixty + "\" is not one of"},
        {{"--show", huge}, "--show takes no arguments, but was given \"" + sixty + "...\""},
    };
    // Picks out the --show row by its position, so that row must stay last; a row added after it
    // would be expected to exit with 100 in its place.
    const std::string option_refusal = rows[std::size(rows) - 1].reason;
    for (const Row& row : rows) {
        // Traces the reason and not the arguments, which would put some 130,000 characters into a
        // failure report.
        SCOPED_TRACE(row.reason);
        start_with(odd_record());
        ProgramRun result = run(row.args);
        // A bad setting exits with 6, while an argument given to an option that takes none exits
        // with 100.
        EXPECT_EQ(result.exit_code, row.reason == option_refusal ? 100 : 6);
        EXPECT_TRUE(is_reason(result.err, {row.reason}));
        // A ceiling on the whole error text, far below the length of the huge arguments, so it
        // fails if a long value is echoed uncut anywhere in the message.
        EXPECT_LT(result.err.size(), 400u);
        EXPECT_EQ(now(), file);
    }
}

TEST_F(Set, SeveralSettingsInOneRunAndShowGivesThemBack) {
    start_with(default_config);
    // sort_criteria is given twice on purpose, first size (3) and then date (2), to fix that
    // settings apply in order and the last one wins.
    ProgramRun set = run({"--set", "display_type=composite", "sort_criteria=size",
                          "support_path=E:\\P\xc3\xa9", "form_length=1,234", "colour_attributes[2]=1F",
                          "file_capacity=3000", "name_separator= ", "sort_criteria=date"});
    EXPECT_EQ(set.exit_code, 0);
    EXPECT_EQ(set.out + set.err, "");
    ConfigRecord expected = default_config;
    expected.display_type = 0x00;
    expected.sort_criteria = 2;  // the later of the two
    // The é given as the UTF-8 bytes C3 A9 must be stored as the single code page 437 byte 82.
    set_path(expected, "E:\\P\x82");
    expected.form_length = 1234;
    // The index counts from 0, so this is the third byte, and --show below must print 1F in third
    // place.
    expected.colour_attributes[2] = 0x1F;
    expected.file_capacity = 3000;
    expected.name_separator = ' ';
    EXPECT_EQ(now(), file_with_record(&expected, FILE_SIZE));

    // Reads the file the first run wrote, so the two runs share nothing but what is on disk.
    ProgramRun show = run({"--show"});
    EXPECT_EQ(show.exit_code, 0);
    // Each line is searched for on its own, so neither the order nor the remaining lines are
    // checked here. The newline in each string makes sure the value ends where expected.
    for (const char* line :
         {"support_path = E:\\P\xc3\xa9\n", "file_capacity = 3,000\n", "display_type = COMPOSITE\n",
          "name_separator = \" \"\n", "sort_criteria = DATE\n", "form_length = 1,234\n",
          "colour_attributes = 0E 03 1F 8E 0F 03 70 8E\n"})
        EXPECT_NE(show.out.find(line), std::string::npos) << line << " in\n" << show.out;
}

// Every line --show prints, given back to --set as it stands, rebuilds the
// record: --show and --set speak the same words.
TEST_F(Set, WhatShowPrintsSetsTheSameRecord) {
    ConfigRecord changed = default_config;
    // Three box-drawing characters, a space and é as code page 437 bytes. --show has to turn them
    // into UTF-8 and --set has to turn them back.
    set_path(changed, "D:\\\xc9\xcd\xbb \x82");
    // Five digits, so that the value is printed with a comma as 12,345 and has to be read back in
    // that form.
    changed.file_capacity = 12345;
    changed.display_type = 0x00;
    changed.flicker_free = 0x00;
    changed.audible_error = 0x00;
    changed.highlight_fixed = 0xFF;
    changed.keep_filespec = 0xFF;
    changed.file_display_format = 2;
    changed.name_separator = ' ';
    changed.small_window_bypassed = 0xFF;
    changed.system_hidden_access = 0xFF;
    changed.sort_criteria = 4;
    changed.sort_ascending = 0x00;
    changed.print_handle = 1;
    changed.form_length = 65535;
    changed.mono_attributes[4] = 0x01;
    changed.colour_attributes[6] = 0x4F;
    start_with(changed);
    ProgramRun show = run({"--show"});
    // Stops the test here, since the rest builds its command from this output.
    ASSERT_EQ(show.exit_code, 0);

    Args args = {"--set"};
    // Walks the output one newline at a time. end is set in the condition before the body uses it,
    // and text after the last newline would be skipped.
    for (size_t at = 0, end; (end = show.out.find('\n', at)) != std::string::npos; at = end + 1) {
        std::string line = show.out.substr(at, end - at);
        const size_t equals = line.find(" = ");
        ASSERT_NE(equals, std::string::npos) << line;
        // Splits at the first " = " only, so a value that contained the same characters would stay
        // whole. The 3 skips that separator, and quotes round a value, as in name_separator, are
        // passed on untouched.
        args.push_back(line.substr(0, equals) + "=" + line.substr(equals + 3));
    }
    // The option plus 17 settings. Without this count a line missing from --show might go
    // unnoticed when its value equals the default.
    EXPECT_EQ(args.size(), 18u);
    // The file must go back to the defaults first. It still holds the changed record, so otherwise
    // a --set that did nothing would pass.
    start_with(default_config);
    ProgramRun set = run(args);
    EXPECT_EQ(set.exit_code, 0) << set.err;
    EXPECT_EQ(now(), file_with_record(&changed, FILE_SIZE));
}

// Starting from the odd record shows that the defaults replace what was there. The second half
// checks that an extra argument stops the command before it writes.
TEST_F(Set, DefaultsAreWrittenWholeAndNothingElse) {
    start_with(odd_record());
    ProgramRun result = run({"--set-defaults"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_EQ(now(), file_with_record(&default_config, FILE_SIZE));

    // Needed again because the first run left the defaults on disk while the file member still
    // holds the odd image; the last comparison would fail without it.
    start_with(odd_record());
    ProgramRun extra = run({"--set-defaults", "display_type=composite"});
    // 100 and not 6, although display_type=composite would be valid after --set: the fault lies in
    // giving the option an argument at all.
    EXPECT_EQ(extra.exit_code, 100);
    EXPECT_TRUE(is_reason(extra.err, {"--set-defaults takes no arguments", "\"display_type=composite\""}));
    EXPECT_EQ(now(), file);
}

}  // namespace
