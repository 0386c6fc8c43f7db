// pelkocfg /Hpath run as the built executable in scratch directories: exit
// code, exactly what it prints, and the file bytes afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using Args = std::vector<std::string>;

// Starts the real executable in a temp directory, then compares its exit code, its output and the
// directory's contents with what is expected. The helpers derive file images from one sample:
// with_path gives the expected result of a store, while changed and cut_to give damaged input. The
// tables cover stores, refused options and bad files; the tests after them cover obstacles from
// the file system, such as a directory or a read-only file.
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
    // A kept text of 5 characters fills indexes 0 to 4 and the remaining 46 bytes become 0, so no
    // Z of the sample survives in the field.
    for (size_t i = 0; i < SUPPORT_PATH_SIZE; ++i)
        bytes[PATH_AT + i] = i < kept.size() ? static_cast<uint8_t>(kept[i]) : 0;
    return bytes;
}

// Replaces two neighbouring bytes, enough for a 16-bit field stored low byte first: 0x01 then 0x02
// makes 0x0201.
Bytes changed(size_t at, uint8_t value, uint8_t next) {
    Bytes bytes = sample_file();
    bytes[at] = value;
    bytes[at + 1] = next;
    return bytes;
}
// Passes the sample's own following byte along, so that a single byte differs.
Bytes changed(size_t at, uint8_t value) { return changed(at, value, sample_file()[at + 1]); }

Bytes cut_to(size_t size) {
    Bytes bytes = sample_file();
    bytes.resize(size);
    return bytes;
}

std::string joined(const Args& args) {
    std::string text;
    for (const std::string& arg : args) text += "[" + arg + "] ";
    return text;
}

class CommandLine : public ::testing::Test {
  protected:
    ProgramRun run(const Args& args) { return run_program(PELKOCFG_PATH, args, dir.path()); }
    TempDir dir{false};
};

TEST_F(CommandLine, StoresThePathAsTyped) {
    // This path has 62 characters. The program is to keep the first 50, which leaves the last of
    // the field's 51 bytes for the NUL.
    const std::string sixty = "C:\\A23456789\\B23456789\\C23456789\\D23456789\\E23456789\\F23456789";
    const std::string fifty = sixty.substr(0, 50);
    // The first argument decides alone: a second /H or an invalid /X after it changes nothing. One
    // /H is stripped, so /H/H%s keeps /H%s.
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
        // A store must leave no second file, such as a temporary copy, beside PELKO.COM.
        EXPECT_EQ(directory_names(dir.path()), std::vector<std::string>{"PELKO.COM"});
    }
}

TEST_F(CommandLine, InvalidOptionPrintsOneLineAndLeavesTheFile) {
    // The argument is printed back as typed; the row with %s%n%d would show it being used as a
    // format string. An invalid first argument wins over a valid second one.
    const Args rows[] = {
        {"/"}, {"/X"}, {"/xC:\\PATH"}, {"/-H"}, {"//H"}, {"/ H"}, {"/%s%n%d"}, {"/X", "/Hpath"},
    };
    for (const Args& args : rows) {
        SCOPED_TRACE(joined(args));
        write_file(dir / "PELKO.COM", sample_file());
        ProgramRun result = run(args);
        EXPECT_EQ(result.exit_code, 100);
        EXPECT_EQ(result.out, "Invalid option: " + args[0] + "\n");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file());
    }
}

// The record is checked before the option letter, so a bad file ends every
// slash argument silently with its own code.
TEST_F(CommandLine, BadFileEndsSilentlyWithItsResult) {
    // The codes tell the causes apart: 1 for a file that cannot be opened, 2 for one that is too
    // short or has the wrong magic, 3 for another version.
    struct Row {
        const char* what;
        bool present;
        Bytes file;
        int code;
    } rows[] = {
        {"missing", false, {}, 1},
        {"one byte short", true, cut_to(CONFIG_RECORD_OFFSET + CONFIG_RECORD_SIZE - 1), 2},
        {"foreign", true, pattern_bytes(FILE_SIZE), 2},
        {"wrong magic, right version", true, changed(MAGIC_HIGH_AT, 0xBF), 2},
        {"version 0x0201", true, changed(VERSION_AT, 0x01, 0x02), 3},
    };
    const Args args[] = {{"/Hpath"}, {"/X"}, {"/"}, {"/hpath", "/X"}};
    for (const Row& row : rows) {
        for (const Args& arg : args) {
            SCOPED_TRACE(std::string(row.what) + " " + joined(arg));
            // Each pairing gets its own directory, so the missing case starts empty and the last
            // check can tell that no file was created.
            TempDir scratch(false);
            if (row.present) write_file(scratch / "PELKO.COM", row.file);
            ProgramRun result = run_program(PELKOCFG_PATH, arg, scratch.path());
            EXPECT_EQ(result.exit_code, row.code);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "");
            if (row.present) {
                EXPECT_EQ(read_file(scratch / "PELKO.COM"), row.file);
            } else {
                EXPECT_TRUE(directory_names(scratch.path()).empty());
            }
        }
    }
}

TEST_F(CommandLine, DirectoryNamedLikeTheFileIsAnOpenFailure) {
    ASSERT_EQ(mkdir((dir / "PELKO.COM").c_str(), 0755), 0);
    ProgramRun result = run({"/Hpath"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out + result.err, "");
}

TEST_F(CommandLine, ReadOnlyFileIsReadButNotWritten) {
    write_file(dir / "PELKO.COM", sample_file(), 0444);
    // The read succeeds and the open for writing fails, which gives the same code 1 as a missing
    // file.
    ProgramRun stored = run({"/Hpath"});
    EXPECT_EQ(stored.exit_code, 1);
    EXPECT_EQ(stored.out + stored.err, "");
    // Reading works, so the option letter is still judged.
    ProgramRun invalid = run({"/Q"});
    EXPECT_EQ(invalid.exit_code, 100);
    EXPECT_EQ(invalid.out, "Invalid option: /Q\n");
    EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file());
}

TEST_F(CommandLine, LowerCaseFileNameIsUpdatedInPlace) {
    write_file(dir / "pelko.com", sample_file());
    ProgramRun result = run({"/HE:\\PK"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out + result.err, "");
    // The listing shows that the existing file was found under its own spelling and that no
    // upper-case PELKO.COM was added.
    EXPECT_EQ(directory_names(dir.path()), std::vector<std::string>{"pelko.com"});
    EXPECT_EQ(read_file(dir / "pelko.com"), with_path("E:\\PK"));
}

}  // namespace
