// pelkocfg.exe on the command line under wine, held to the Linux program:
// the same arguments on the same file give the same exit code, the same
// standard output, the same reason on standard error (but for the
// directory's spelling and the system's own words for a missing file) and
// the same file afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "app/config_record.h"
#include "tests/linux/cli_support.h"
#include "tests/support/temp_dir.h"
#include "tests/windows/windows_run.h"
#include "tools/make_sample/sample_file.h"

namespace {

// Crosses a table of ways to lay out PELKO.COM with a table of command lines, and runs each pair
// in two fresh directories, one for the Linux program and one for the Windows one. The Linux run
// is the expectation, so the tables hold inputs and no expected results. The later tests stand
// outside the tables because they check what has no Linux twin here: Windows spellings of a
// directory, the read-only attribute and the contents of the ZIP. An entry's function must depend
// on nothing but the directory passed to it, as it is called once for each side and both must
// start from equal files.
struct FileCase {
    const char* what;
    void (*make)(const std::string& dir);
};

// Lays the record's raw bytes over those in the sample, so the jump before it and the code after
// it stay as they were.
Bytes with_record(const ConfigRecord& record) {
    Bytes bytes = sample_file_bytes();
    std::memcpy(bytes.data() + CONFIG_RECORD_OFFSET, &record, sizeof record);
    return bytes;
}

// The offset counts from the start of the file, not of the record: the record follows a three-byte
// jump, so 4 is the record's second byte. It must lie within the sample's 512 bytes, as nothing
// checks it.
Bytes sample_changed(size_t at, uint8_t value) {
    Bytes bytes = sample_file_bytes();
    bytes[at] = value;
    return bytes;
}

const FileCase FILES[] = {
    {"the sample", [](const std::string& d) { write_file(d + "/PELKO.COM", sample_file_bytes()); }},
    {"every setting odd",
     [](const std::string& d) { write_file(d + "/PELKO.COM", with_record(odd_record())); }},
    {"no file", [](const std::string&) {}},
    {"one byte short",
     [](const std::string& d) {
         Bytes bytes = sample_file_bytes();
         // Cuts the file just before the record's last byte, the longest file that still lacks a
         // whole record.
         bytes.resize(CONFIG_RECORD_OFFSET + CONFIG_RECORD_SIZE - 1);
         write_file(d + "/PELKO.COM", bytes);
     }},
    {"empty", [](const std::string& d) { write_file(d + "/PELKO.COM", {}); }},
    {"wrong magic", [](const std::string& d) { write_file(d + "/PELKO.COM", sample_changed(4, 0xBF)); }},
    {"version 0x0201",
     [](const std::string& d) {
         // The version is stored low byte first: 01 at offset 5 and 02 at offset 6 read as 0x0201.
         Bytes bytes = sample_changed(5, 0x01);
         bytes[6] = 0x02;
         write_file(d + "/PELKO.COM", bytes);
     }},
    {"a directory", [](const std::string& d) { mkdir((d + "/PELKO.COM").c_str(), 0755); }},
};

// The accented e has a place in code page 437 and the euro sign has none, so the paths try both a
// letter that can be stored and one that cannot. 65536 is one more than 16 bits hold. No entry of
// the file table makes a directory called nowhere.
const Args COMMANDS[] = {
    {"--help"},
    {"-h"},
    {"--version"},
    {"--show"},
    {"--show", "extra"},
    {"--set", "sort_criteria=date", "file_display_format=one column", "form_length=66"},
    {"--set", "colour_attributes=1F 03 70 8E 0F 03 70 8E", "mono_attributes[7]=0f"},
    {"--set", "support_path=D:\\TOOLS\\PELKO", "name_separator=\" \""},
    {"--set", "support_path=C:\\caf\xc3\xa9"},
    {"--set", "support_path=C:\\\xe2\x82\xac"},
    {"--set", "form_length=65536"},
    {"--set", "display_type=color"},
    {"--set", "sort_criteria"},
    {"--set", "magic=1"},
    {"--set"},
    {"--set-defaults"},
    {"/HD:\\Tools\\Pelko"},
    {"/Hcaf\xc3\xa9"},
    {"/H\xe2\x82\xac"},
    {"/X"},
    {"/"},
    {"/?"},
    {"--sho"},
    {"-V"},
    {"--no-mouse", "--show"},
    {"-C"},
    {"-Cnowhere", "--show"},
    {"-C", "nowhere", "--show"},
    {"--completion", "settings"},
    {"--completion", "values", "sort_criteria"},
};

TEST(WindowsCommandLine, SameAsTheLinuxProgram) {
    for (const FileCase& file : FILES) {
        for (const Args& command : COMMANDS) {
            SCOPED_TRACE(std::string(file.what) + ": " + joined(command));
            // Made anew for each pair, since a --set that succeeds changes the file and would
            // otherwise hand the next command a different start.
            TempDir linux_dir(false), windows_dir(false);
            file.make(linux_dir.path());
            file.make(windows_dir.path());
            const ProgramRun linux_run = run_pelkocfg(command, linux_dir.path());
            const ProgramRun windows_run = run_windows(command, windows_dir.path());
            EXPECT_EQ(windows_run.exit_code, linux_run.exit_code);
            EXPECT_EQ(windows_run.out, linux_run.out);
            // Each text is reduced with its own directory, as the two differ in name as well as in
            // spelling: both Z:\tmp\a\PELKO.COM and /tmp/b/PELKO.COM become DIR/PELKO.COM.
            EXPECT_EQ(in_common_words(windows_run.err, windows_dir.path()),
                      in_common_words(linux_run.err, linux_dir.path()));
            struct stat st;
            // The cases with no file or with a directory in its place leave no bytes to compare.
            if (stat((linux_dir / "PELKO.COM").c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                EXPECT_EQ(read_file(windows_dir / "PELKO.COM"), read_file(linux_dir / "PELKO.COM"));
            }
        }
    }
}

// -C with a directory in either spelling wine knows, attached or not.
TEST(WindowsCommandLine, DirectoryOptionTakesWindowsPaths) {
    TempDir where(false);
    mkdir((where / "dos").c_str(), 0755);
    write_file(where / "dos/PELKO.COM", sample_file_bytes());
    // Each turn sets another length on the same file, so a turn that wrote nothing would be caught
    // by the value left from the turn before. The last form is relative and is found from the
    // directory the program is run in.
    for (const Args& args : {Args{"-C", windows_path(real_path(where / "dos")), "--set", "form_length=60"},
                             Args{"-C" + windows_path(real_path(where / "dos")), "--set", "form_length=61"},
                             Args{"-C", "dos", "--set", "form_length=62"}}) {
        SCOPED_TRACE(joined(args));
        const ProgramRun run = run_windows(args, where.path());
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const ConfigRecord record = record_in(read_file(where / "dos/PELKO.COM"));
        const uint16_t form_length = record.form_length;
        // The expected number is cut from the argument itself: "form_length=60" gives "60".
        EXPECT_EQ(std::to_string(form_length), args.back().substr(args.back().find('=') + 1));
    }
}

// A read-only file (wine reads a file without write permission as one) is
// read and shown, never written: exit code 1 and the reason.
TEST(WindowsCommandLine, ReadOnlyFileIsNotWritten) {
    TempDir dir(false);
    write_file(dir / "PELKO.COM", sample_file_bytes());
    chmod((dir / "PELKO.COM").c_str(), 0444);
    const ProgramRun show = run_windows({"--show"}, dir.path());
    EXPECT_EQ(show.exit_code, 0) << show.err;
    const ProgramRun set = run_windows({"--set", "form_length=1"}, dir.path());
    EXPECT_EQ(set.exit_code, 1);
    EXPECT_EQ(in_common_words(set.err, dir.path()),
              "pelkocfg: cannot open DIR/PELKO.COM for writing: it has the read-only attribute\n");
    // The refused --set must leave the file byte for byte as it was.
    EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file_bytes());
}

// The ZIP holds the program and its guide, which is UTF-8 with CR LF.
TEST(WindowsPackage, ZipHoldsTheProgramAndTheGuide) {
    TempDir dir(false);
    const ProgramRun unzip = run_program("unzip", {"-q", PELKO_WINDOWS_ZIP, "-d", dir.path()});
    ASSERT_EQ(unzip.exit_code, 0) << unzip.err;
    // The whole list is compared, so a file too many fails as surely as one missing.
    EXPECT_EQ(directory_names(dir.path()), (std::vector<std::string>{"PELKOCFG.TXT", "pelkocfg.exe"}));
    const Bytes exe = read_file(dir / "pelkocfg.exe");
    EXPECT_LE(exe.size(), 512u * 1024u);
    // Stops the test here if the two signature bytes cannot be read.
    ASSERT_GE(exe.size(), 2u);
    EXPECT_EQ(exe[0], 'M');
    EXPECT_EQ(exe[1], 'Z');
    const Bytes guide = read_file(dir / "PELKOCFG.TXT");
    // With an empty guide, size() - 1 below would wrap round and index far outside it.
    ASSERT_FALSE(guide.empty());
    for (size_t i = 0; i < guide.size(); ++i)
        if (guide[i] == '\n') {
            // Testing i > 0 first keeps a line feed at byte 0 from reading before the start.
            ASSERT_TRUE(i > 0 && guide[i - 1] == '\r') << "a bare line feed at byte " << i;
        }
    // Together with the loop above, this means that the guide ends in a full CR LF.
    EXPECT_EQ(guide[guide.size() - 1], '\n');
    const std::string text(guide.begin(), guide.end());
    for (const char* piece : {"pelkocfg --show", "--no-mouse", "-C D:\\dos", "Exit codes"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
}

}  // namespace
