// pelkocfg /Hpath run as the built executable in scratch directories: exit
// code, exactly what it prints, the reason on standard error, and the file
// bytes afterwards. The failure reasons of every command-line mode are here
// too.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "tests/linux/cli_support.h"

namespace {

constexpr size_t FILE_SIZE = 300;
constexpr size_t PATH_AT = in_file(offsetof(ConfigRecord, support_path));
constexpr size_t MAGIC_HIGH_AT = in_file(offsetof(ConfigRecord, magic) + 1);
constexpr size_t VERSION_AT = in_file(offsetof(ConfigRecord, version));

// A record unlike the defaults, with no NUL in its path, so every byte the
// program writes shows.
Bytes sample_file() {
    ConfigRecord record = default_config;
    std::memset(record.support_path, 'Z', sizeof record.support_path);
    record.form_length = 77;
    record.sort_criteria = 9;
    record.reserved2[1] = 0x42;
    return file_with_record(&record, FILE_SIZE);
}

// sample_file with the 51-byte path field as the program must leave it.
Bytes with_path(const std::string& kept) {
    Bytes bytes = sample_file();
    for (size_t i = 0; i < SUPPORT_PATH_SIZE; ++i)
        bytes[PATH_AT + i] = i < kept.size() ? static_cast<uint8_t>(kept[i]) : 0;
    return bytes;
}

Bytes changed(size_t at, uint8_t value, uint8_t next) {
    Bytes bytes = sample_file();
    bytes[at] = value;
    bytes[at + 1] = next;
    return bytes;
}
Bytes changed(size_t at, uint8_t value) { return changed(at, value, sample_file()[at + 1]); }

Bytes cut_to(size_t size) {
    Bytes bytes = sample_file();
    bytes.resize(size);
    return bytes;
}

class CommandLine : public ::testing::Test {
  protected:
    ProgramRun run(const Args& args) { return run_pelkocfg(args, dir.path()); }
    TempDir dir{false};
};

TEST_F(CommandLine, StoresThePathAsTyped) {
    const std::string sixty = "C:\\A23456789\\B23456789\\C23456789\\D23456789\\E23456789\\F23456789";
    const std::string fifty = sixty.substr(0, 50);
    struct Row {
        Args args;
        std::string kept;
    } rows[] = {
        {{"/HD:\\TOOLS\\PELKO"}, "D:\\TOOLS\\PELKO"},
        {{"/hd:\\Tools\\Pelko"}, "d:\\Tools\\Pelko"},
        {{"/H"}, ""},
        {{"/H" + fifty}, fifty},
        {{"/H" + sixty}, fifty},
        {{"/HC:\\MY DIR\\"}, "C:\\MY DIR\\"},
        {{"/H/H%s"}, "/H%s"},
        {{"/HFirst", "/HSecond"}, "First"},
        {{"/HFirst", "/X"}, "First"},
        {{"/Hfirst", "second", "third"}, "first"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(joined(row.args));
        write_file(dir / "PELKO.COM", sample_file());
        ProgramRun result = run(row.args);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(read_file(dir / "PELKO.COM"), with_path(row.kept));
        EXPECT_EQ(directory_names(dir.path()), std::vector<std::string>{"PELKO.COM"});
    }
}

TEST_F(CommandLine, InvalidOptionPrintsOneLineAndLeavesTheFile) {
    const Args rows[] = {
        {"/"},   {"/?"},  {"/X"},      {"/xC:\\PATH"},   {"/-H"},
        {"//H"}, {"/ H"}, {"/%s%n%d"}, {"/X", "/Hpath"}, {"/X\xe2\x84\xa2"},
    };
    for (const Args& args : rows) {
        SCOPED_TRACE(joined(args));
        write_file(dir / "PELKO.COM", sample_file());
        ProgramRun result = run(args);
        EXPECT_EQ(result.exit_code, 100);
        EXPECT_EQ(result.out, "Invalid option: " + args[0] + "\n");
        // A DOS user's question for help is pointed to the Linux one.
        EXPECT_EQ(result.err, args[0] == "/?" ? "pelkocfg: the options are in pelkocfg --help\n" : "");
        EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file());
    }
}

// Typed text would store "é" as 82h: so does /H. The cut counts the
// converted characters, and what lies past it is not looked at.
TEST_F(CommandLine, PathBecomesCodePage437) {
    const std::string e_acute = "\xc3\xa9";
    std::string sixty_e;
    for (int i = 0; i < 60; ++i) sixty_e += e_acute;
    struct Row {
        Args args;
        std::string kept;
    } rows[] = {
        {{"/HC:\\caf" + e_acute}, "C:\\caf\x82"},
        {{"/HC:\\\xe2\x8c\x82"}, "C:\\\x7f"},  // the house glyph, as the field editor takes it
        {{"/hD:\\\xe2\x95\x94\xe2\x96\x91\xc2\xa3\xc3\x9f"}, "D:\\\xc9\xb0\x9c\xe1"},
        {{"/H" + std::string(49, 'A') + e_acute + e_acute}, std::string(49, 'A') + "\x82"},
        {{"/H" + sixty_e}, std::string(50, '\x82')},
        {{"/H" + std::string(50, 'B') + "\xe2\x82\xac\xff"}, std::string(50, 'B')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(joined(row.args));
        write_file(dir / "PELKO.COM", sample_file());
        ProgramRun result = run(row.args);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.out + result.err, "");
        EXPECT_EQ(read_file(dir / "PELKO.COM"), with_path(row.kept));
    }
}

// A character with no code: one line on standard error, exit 6, the file as
// it was. The record is still checked first.
TEST_F(CommandLine, PathCharacterWithoutACodeIsRefused) {
    struct Row {
        std::string argument;
        std::string named;
    } rows[] = {
        {"/HC:\\\xe2\x82\xac", "/H: \"\xe2\x82\xac\" (U+20AC) has no code page 437 form"},
        {"/hC:\\\xe2\x98\xba", "/h: \"\xe2\x98\xba\" (U+263A) has no code page 437 form"},
        {"/HC:\\\xc5\x91", "\"\xc5\x91\" (U+0151)"},
        {"/HC:\\caf\xe9", "the byte 0xE9 (not UTF-8)"},
        {"/H\xc0\xaf", "the byte 0xC0 (not UTF-8)"},
        {"/H\xed\xa0\x80", "the byte 0xED (not UTF-8)"},
        {"/HC:\\A\tB", "the control character U+0009"},
        {"/HC:\\\x1b[2J", "the control character U+001B"},
        {"/HC:\\\xc2\x9b", "the control character U+009B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.argument);
        write_file(dir / "PELKO.COM", sample_file());
        ProgramRun result = run({row.argument});
        EXPECT_EQ(result.exit_code, 6);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(is_reason(result.err, {row.named, "nothing was written"}));
        EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file());
    }
    TempDir empty(false);
    ProgramRun missing = run_pelkocfg({"/HC:\\\xe2\x82\xac"}, empty.path());
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_TRUE(is_reason(missing.err, {"No such file or directory"}));
}

// The record is checked before the option letter or any value, so a bad
// file ends every command-line mode with its own code, stdout empty, and
// one line on standard error that says which file, which step and why.
TEST(CommandLineFailure, BadFileEndsWithItsResultAndAReason) {
    struct Row {
        const char* what;
        void (*make)(const std::string& dir);
        int code;
        std::string reason;  // after the file's full name
    } rows[] = {
        {"missing", [](const std::string&) {}, 1,
         " for reading: No such file or directory; run pelkocfg in the directory that holds PELKO.COM, "
         "or give it with -C DIR"},
        {"one byte short",
         [](const std::string& d) {
             write_file(d + "/PELKO.COM", cut_to(CONFIG_RECORD_OFFSET + CONFIG_RECORD_SIZE - 1));
         },
         2, ": only 91 of the 92 bytes at byte 3: the file is 94 bytes long"},
        {"empty", [](const std::string& d) { write_file(d + "/PELKO.COM", {}); }, 2,
         ": only 0 of the 92 bytes at byte 3: the file is 0 bytes long"},
        {"foreign", [](const std::string& d) { write_file(d + "/PELKO.COM", pattern_bytes(FILE_SIZE)); }, 2,
         " holds no settings record: the word at byte 3 is 0x"},
        {"wrong magic, right version",
         [](const std::string& d) { write_file(d + "/PELKO.COM", changed(MAGIC_HIGH_AT, 0xBF)); }, 2,
         " holds no settings record: the word at byte 3 is 0xBFAD, not 0xBEAD"},
        {"version 0x0201",
         [](const std::string& d) { write_file(d + "/PELKO.COM", changed(VERSION_AT, 0x01, 0x02)); }, 3,
         " holds a settings record of version 0x0201; this program knows only 0x0102"},
        {"a directory", [](const std::string& d) { mkdir((d + "/PELKO.COM").c_str(), 0755); }, 1,
         " for reading: Is a directory"},
        {"a FIFO", [](const std::string& d) { mkfifo((d + "/PELKO.COM").c_str(), 0644); }, 1,
         " for reading: it is a FIFO, not a regular file"},
        {"a dangling link", [](const std::string& d) { ASSERT_EQ(symlink("gone", (d + "/PELKO.COM").c_str()), 0); }, 1,
         " for reading: it is a symbolic link to a file that does not exist"},
    };
    const Args modes[] = {
        {"/Hpath"},
        {"/X"},
        {"/"},
        {"/?"},
        {"/H\xe2\x82\xac"},
        {"--show"},
        {"--set", "form_length=1"},
        {"--set", "no_such_setting=1"},
        {"--set"},
        {"--set-defaults"},
    };
    for (const Row& row : rows) {
        for (const Args& mode : modes) {
            SCOPED_TRACE(std::string(row.what) + " " + joined(mode));
            TempDir scratch(false);
            row.make(scratch.path());
            struct stat st;
            const bool regular = lstat((scratch / "PELKO.COM").c_str(), &st) == 0 && S_ISREG(st.st_mode);
            const Bytes before = regular ? read_file(scratch / "PELKO.COM") : Bytes();
            ProgramRun result = run_pelkocfg(mode, scratch.path());
            EXPECT_EQ(result.exit_code, row.code);
            EXPECT_EQ(result.out, "");
            const std::string file = real_path(scratch.path()) + "/PELKO.COM";
            const std::string step = row.reason[0] == ':' ? "cannot read "
                                     : row.code == 1      ? "cannot open "
                                                          : "";
            EXPECT_TRUE(is_reason(result.err, {step + file + row.reason}));
            if (regular) {
                EXPECT_EQ(read_file(scratch / "PELKO.COM"), before);
            }
        }
    }
}

// The name found is the one named, in whatever case it has.
TEST(CommandLineFailure, ReasonNamesTheFileFound) {
    TempDir dir(false);
    write_file(dir / "pelko.Com", cut_to(60));
    ProgramRun result = run_pelkocfg({"--show"}, dir.path());
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_TRUE(is_reason(result.err, {"cannot read " + real_path(dir.path()) + "/pelko.Com: only 57 of"}));
}

// No write bit at all is DOS's read-only: every mode that saves fails to
// open, with the reason; reading still works.
TEST(CommandLineFailure, ReadOnlyFileIsReadButNotWritten) {
    TempDir dir(false);
    write_file(dir / "PELKO.COM", sample_file(), 0444);
    const std::string reason =
        "cannot open " + real_path(dir.path()) +
        "/PELKO.COM for writing: it has no write permission bit at all, so it is read-only";
    for (const Args& mode : {Args{"/Hpath"}, Args{"--set", "form_length=9"}, Args{"--set-defaults"}}) {
        SCOPED_TRACE(joined(mode));
        ProgramRun stored = run_pelkocfg(mode, dir.path());
        EXPECT_EQ(stored.exit_code, 1);
        EXPECT_EQ(stored.out, "");
        EXPECT_TRUE(is_reason(stored.err, {reason}));
    }
    // Reading works, so the option letter is still judged and --show shows.
    ProgramRun invalid = run_pelkocfg({"/Q"}, dir.path());
    EXPECT_EQ(invalid.exit_code, 100);
    EXPECT_EQ(invalid.out, "Invalid option: /Q\n");
    EXPECT_EQ(invalid.err, "");
    EXPECT_EQ(run_pelkocfg({"--show"}, dir.path()).exit_code, 0);
    EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file());
}

// A reason quotes what it was given, so a terminal gets no control byte.
TEST(CommandLineFailure, ReasonsAreOneLineWithControlBytesEscaped) {
    TempDir dir(false);
    const std::string hostile = "a\nb\x1b]0;x\x07=1";
    write_file(dir / "PELKO.COM", sample_file());
    ProgramRun result = run_pelkocfg({"--set", hostile}, dir.path());
    EXPECT_EQ(result.exit_code, 6);
    EXPECT_EQ(
        result.err,
        "pelkocfg: --set: \"a\\x0Ab\\x1B]0;x\\x07\" is not a setting (the names are those --show prints); "
        "nothing was written\n");
}

TEST_F(CommandLine, LowerCaseFileNameIsUpdatedInPlace) {
    write_file(dir / "pelko.com", sample_file());
    ProgramRun result = run({"/HE:\\PK"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out + result.err, "");
    EXPECT_EQ(directory_names(dir.path()), std::vector<std::string>{"pelko.com"});
    EXPECT_EQ(read_file(dir / "pelko.com"), with_path("E:\\PK"));
}

}  // namespace
