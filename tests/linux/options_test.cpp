// The Linux conventions of the real program: --help and --version, what
// happens to other hyphen arguments, and a standard output that cannot be
// written.
#include <gtest/gtest.h>

#include <string>

#include "tests/linux/cli_support.h"
#include "tests/support/pty_process.h"
#include "tools/make_sample/sample_file.h"

namespace {

TEST(LongOptions, HelpAndVersionNeedNoFile) {
    TempDir dir(false);
    for (const Args& args : {Args{"--help"}, Args{"-h"}}) {
        SCOPED_TRACE(joined(args));
        ProgramRun help = run_pelkocfg(args, dir.path());
        EXPECT_EQ(help.exit_code, 0);
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.out.rfind("Usage: pelkocfg ", 0), 0u) << help.out;
        for (const char* option : {"/Hpath", "--show", "list every setting name and its value", "--set NAME=VALUE",
                                   "--set-defaults", "-h, --help", "--version", "-C DIR", "6 a value was refused",
                                   "pelkocfg(1)"})
            EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    ProgramRun version = run_pelkocfg({"--version"}, dir.path());
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "pelkocfg 1.0\n");
    EXPECT_EQ(version.err, "");
    EXPECT_TRUE(directory_names(dir.path()).empty());
}

// A first argument that begins with a hyphen is one of the options as
// written, or a mistake: it is refused before any file or terminal work,
// and so is an option given arguments it does not take.
TEST(LongOptions, AnUnknownOptionIsRefusedAndNamed) {
    TempDir dir(false);
    write_file(dir / "PELKO.COM", sample_file_bytes());
    const struct Row {
        Args args;
        std::string reason;
    } rows[] = {
        {{"--sho"}, "unknown option \"--sho\""},
        {{"--HELP"}, "unknown option \"--HELP\""},
        {{"--show=1"}, "unknown option \"--show=1\""},
        {{"-V"}, "unknown option \"-V\""},
        {{"--", "--show"}, "unknown option \"--\""},
        {{"-"}, "unknown option \"-\""},
        {{"-help"}, "unknown option \"-help\""},
        {{"-Hpath"}, "unknown option \"-Hpath\""},
        {{"-", "/Hx"}, "unknown option \"-\""},
        {{"--show", "extra"}, "--show takes no arguments, but was given \"extra\""},
        {{"--set-defaults", "x"}, "--set-defaults takes no arguments, but was given \"x\""},
        {{"--help", "--version"}, "--help takes no arguments, but was given \"--version\""},
        {{"-h", "/Hx"}, "-h takes no arguments, but was given \"/Hx\""},
        {{"--version", "x"}, "--version takes no arguments, but was given \"x\""},
        {{"-C"}, "-C needs a directory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(joined(row.args));
        ProgramRun r = run_pelkocfg(row.args, dir.path());
        EXPECT_EQ(r.exit_code, 100);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "pelkocfg: " + row.reason + "; see pelkocfg --help\n");
    }
    EXPECT_EQ(read_file(dir / "PELKO.COM"), sample_file_bytes());
    // On a terminal too: one line, and the terminal is not taken over.
    for (const Args& args : {Args{"--sho"}, Args{"--show", "extra"}}) {
        SCOPED_TRACE(joined(args));
        PtyOptions options;
        options.directory = dir.path();
        Args argv = {PELKOCFG_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        PtyProcess p(argv, options);
        EXPECT_EQ(p.wait_exit(10000), 100);
        EXPECT_FALSE(p.screen().alternate_screen());
        EXPECT_TRUE(p.screen().shows("; see pelkocfg --help")) << p.output();
        EXPECT_EQ(p.output().find('\x1b'), std::string::npos) << p.output();
        EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    }
}

// Arguments that do not begin with a hyphen or a slash start the
// interactive mode, as on DOS, which without a terminal ends at once with 4.
TEST(LongOptions, AnyOtherArgumentStartsTheInteractiveMode) {
    TempDir dir(false);
    write_file(dir / "PELKO.COM", sample_file_bytes());
    for (const Args& args : {Args{"H/path"}, Args{"", "--help"}, Args{"show"}}) {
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

}  // namespace
