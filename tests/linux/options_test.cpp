// The Linux conventions of the real program: --help and --version, what
// happens to other hyphen arguments, a standard output that cannot be
// written, and the interactive mode keeping quiet on standard error.
#include <gtest/gtest.h>

#include <string>

#include "tests/linux/cli_support.h"
#include "tests/support/pty_process.h"
#include "tools/make_sample/sample_file.h"

namespace {

TEST(LongOptions, HelpAndVersionNeedNoFile) {
    TempDir dir(false);
    for (const Args& args : {Args{"--help"}, Args{"--help", "--version"}, Args{"--help", "/Hx"}}) {
        SCOPED_TRACE(joined(args));
        ProgramRun help = run_pelkocfg(args, dir.path());
        EXPECT_EQ(help.exit_code, 0);
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.out.rfind("Usage: pelkocfg ", 0), 0u) << help.out;
        for (const char* option : {"/Hpath", "--show", "--set NAME=VALUE", "--set-defaults", "--help",
                                   "--version", "6 a value was refused", "pelkocfg(1)"})
            EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    ProgramRun version = run_pelkocfg({"--version"}, dir.path());
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "pelkocfg 1.0\n");
    EXPECT_EQ(version.err, "");
    EXPECT_TRUE(directory_names(dir.path()).empty());
}

// Only the options as written are the program's; any other argument that
// starts with a hyphen has no effect and the interactive mode starts, which
// without a terminal ends at once with 4.
TEST(LongOptions, AnyOtherHyphenArgumentStartsTheInteractiveMode) {
    TempDir dir(false);
    write_file(dir / "PELKO.COM", sample_file_bytes());
    const Args rows[] = {{"-h"},        {"-help"},  {"--HELP"},   {"--help=yes"}, {"--Show"},
                         {"--set=a=b"}, {"--sets"}, {"--bogus"},  {"-"},          {"--"},
                         {"-Hpath"},    {"H/path"}, {"-", "/Hx"}, {"", "--help"}};
    for (const Args& args : rows) {
        SCOPED_TRACE(joined(args));
        ProgramRun r = run_pelkocfg(args, dir.path());
        EXPECT_EQ(r.exit_code, 4);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("needs a terminal"), std::string::npos) << r.err;
    }
    EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file_bytes());
}

TEST(LongOptions, AStandardOutputThatCannotBeWrittenIsAFailure) {
    TempDir dir(false);
    write_file(dir / "PELKO.COM", sample_file_bytes());
    for (const char* option : {"--help", "--version", "--show"}) {
        SCOPED_TRACE(option);
        ProgramRun r = run_program("/bin/sh", {"-c", "exec \"$0\" \"$1\" >/dev/full", PELKOCFG_PATH, option},
                                   dir.path());
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_TRUE(is_reason(r.err, {"cannot write standard output: No space left on device"}));
    }
}

// The interactive mode says what went wrong with its message menus; its
// standard error stays empty.
TEST(LongOptions, TheInteractiveModeIsSilentOnStandardError) {
    TempDir dir(false);
    PtyOptions options;
    options.directory = dir.path();
    PtyProcess p({"/bin/sh", "-c", "exec \"$0\" 2>errors", PELKOCFG_PATH}, options);
    EXPECT_TRUE(p.wait_for("Can't open PELKO.COM file.", 10000)) << p.output();
    EXPECT_EQ(p.wait_exit(10000), 1);
    EXPECT_EQ(read_file(dir / "errors"), Bytes());
}

}  // namespace
