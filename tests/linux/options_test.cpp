// The Linux conventions of the real program: --help and --version, what
// happens to other hyphen arguments, and a standard output that cannot be
// written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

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
        for (const char* option :
             {"/Hpath", "--show", "list every setting name and its value", "--set NAME=VALUE",
              "--set-defaults", "-h, --help", "--version", "-C DIR", "6 a value was refused", "pelkocfg(1)"})
            EXPECT_NE(help.out.find(option), std::string::npos) << option;
        // It fits an 80-column terminal (ASCII: a byte a column).
        for (size_t at = 0, end; (end = help.out.find('\n', at)) != std::string::npos; at = end + 1)
            EXPECT_LE(end - at, 80u) << help.out.substr(at, end - at);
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
        {{"--no-mouse", "--show"}, "--no-mouse takes no arguments, but was given \"--show\""},
        {{"-C"}, "-C needs a directory"},
        // Only -C itself takes a directory attached.
        {{"-c", "dos"}, "unknown option \"-c\""},
        {{"--C", "dos"}, "unknown option \"--C\""},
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

// -C DIR, as make, git and tar have it: every mode works on DIR/PELKO.COM,
// each -C from the one before.
TEST(LongOptions, DirectoryOptionWorksInEveryMode) {
    TempDir where(false);
    mkdir((where / "dos").c_str(), 0755);
    mkdir((where / "elsewhere").c_str(), 0755);
    write_file(where / "dos/PELKO.COM", sample_file_bytes());
    ProgramRun show = run_pelkocfg({"-C", where / "dos", "--show"}, where / "elsewhere");
    EXPECT_EQ(show.exit_code, 0) << show.err;
    EXPECT_EQ(show.out.rfind("support_path = C:\\PELKO\n", 0), 0u) << show.out;
    ProgramRun path = run_pelkocfg({"-C", "..", "-C", "dos", "/HD:\\X"}, where / "elsewhere");
    EXPECT_EQ(path.exit_code, 0) << path.err;
    ProgramRun set = run_pelkocfg({"-C", "../dos", "--set", "form_length=66"}, where / "elsewhere");
    EXPECT_EQ(set.exit_code, 0) << set.err;
    const ConfigRecord record = record_in(read_file(where / "dos/PELKO.COM"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.support_path)), "D:\\X");
    const uint16_t form_length = record.form_length;  // a packed field: a copy, not a reference
    EXPECT_EQ(form_length, 66);
    EXPECT_TRUE(directory_names(where / "elsewhere").empty());

    // Attached, as -CDIR, alone or beside the other form.
    ProgramRun attached_show = run_pelkocfg({"-C" + where / "dos", "--show"}, where / "elsewhere");
    EXPECT_EQ(attached_show.exit_code, 0) << attached_show.err;
    EXPECT_EQ(attached_show.out, run_pelkocfg({"-C", where / "dos", "--show"}, where / "elsewhere").out);
    EXPECT_EQ(attached_show.out.rfind("support_path = D:\\X\n", 0), 0u) << attached_show.out;
    ProgramRun attached_path = run_pelkocfg({"-C..", "-C", "dos", "/HE:\\Y"}, where / "elsewhere");
    EXPECT_EQ(attached_path.exit_code, 0) << attached_path.err;
    ProgramRun attached_set =
        run_pelkocfg({"-C", "..", "-Cdos", "--set", "form_length=60"}, where / "elsewhere");
    EXPECT_EQ(attached_set.exit_code, 0) << attached_set.err;
    const ConfigRecord attached = record_in(read_file(where / "dos/PELKO.COM"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(attached.support_path)), "E:\\Y");
    const uint16_t attached_length = attached.form_length;
    EXPECT_EQ(attached_length, 60);
    EXPECT_TRUE(directory_names(where / "elsewhere").empty());

    for (const Args& mode : {Args{}, Args{"--no-mouse"}}) {
        SCOPED_TRACE(joined(mode));
        PtyOptions options;
        options.directory = where / "elsewhere";
        Args argv = {PELKOCFG_PATH, "-C", where / "dos"};
        argv.insert(argv.end(), mode.begin(), mode.end());
        PtyProcess p(argv, options);
        ASSERT_TRUE(p.wait_for("Quit Without Saving Changes", 10000)) << p.screen().text();
        p.send("s");
        ASSERT_TRUE(p.wait_for("Save configuration changes?", 10000)) << p.screen().text();
        p.send("\r");
        EXPECT_EQ(p.wait_exit(10000), 0);
        EXPECT_TRUE(directory_names(where / "elsewhere").empty());
    }
}

// A directory that cannot be entered is an open failure with its reason,
// before anything else; the hint of a missing file points to -C.
TEST(LongOptions, DirectoryThatCannotBeEnteredEndsWithOne) {
    TempDir where(false);
    write_file(where / "file", {});
    const struct Row {
        std::string directory;
        std::string reason;
    } rows[] = {
        {where / "gone", "cannot enter the directory \"" + where / "gone" + "\": No such file or directory"},
        {where / "file", "cannot enter the directory \"" + where / "file" + "\": Not a directory"},
        {"", "cannot enter the directory \"\": No such file or directory"},
    };
    for (const Row& row : rows) {
        // Attached too, but for the empty name: "-C" alone needs one after it.
        std::vector<Args> forms = {{"-C", row.directory, "--show"}};
        if (!row.directory.empty()) forms.push_back({"-C" + row.directory, "--show"});
        for (const Args& args : forms) {
            SCOPED_TRACE(joined(args));
            ProgramRun r = run_pelkocfg(args, where.path());
            EXPECT_EQ(r.exit_code, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "pelkocfg: " + row.reason + "\n");
        }
    }
    ProgramRun missing = run_pelkocfg({"-C", "/", "--show"}, where.path());
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.err,
              "pelkocfg: cannot open /PELKO.COM for reading: No such file or directory; run pelkocfg in the "
              "directory that holds PELKO.COM, or give it with -C DIR\n");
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
