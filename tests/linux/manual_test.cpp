// The manual page renders cleanly, names what the program has, and is
// installed with the program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/linux/cli_support.h"
#include "tools/make_sample/sample_file.h"

namespace {

const std::string MANUAL = std::string(PELKO_SOURCE_DIR) + "/linux/pelkocfg.1";

std::string text_of(const std::string& path) {
    Bytes bytes = read_file(path);
    return std::string(bytes.begin(), bytes.end());
}

// Text with each run of blanks and line breaks as one blank, as a sentence
// reads however it is filled.
std::string words_of(const std::string& text) {
    std::string words;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank)
            words += c;
        else if (!words.empty() && words.back() != ' ')
            words += ' ';
    }
    return words;
}

// The manual as man shows it, 80 columns wide; groff's warnings go to err.
ProgramRun rendered() {
    return run_program("/bin/sh", {"-c", "MANWIDTH=80 exec man --warnings -l \"$0\"", MANUAL});
}

TEST(Manual, RendersWithoutWarnings) {
    if (access("/usr/bin/man", X_OK) != 0)
        GTEST_SKIP() << "man is not installed (scripts/install-deps installs it)";
    ProgramRun man = rendered();
    EXPECT_EQ(man.exit_code, 0);
    EXPECT_EQ(man.err, "");
    for (const std::string heading : {"\nNAME\n", "\nSYNOPSIS\n", "\nMODES\n", "\nSETTINGS\n", "\nKEYS\n",
                                      "\nHOW THE FILE IS FOUND\n", "\nEXIT STATUS\n", "\nEXAMPLES\n"})
        EXPECT_NE(man.out.find(heading), std::string::npos) << heading;
}

// groff takes the source as it is, with every warning on, and with its
// input read through preconv (-k): no byte past ASCII in the source, every
// glyph an escape that each output device has, or named. In the C locale
// man shows it in ASCII, without a glyph dropped.
TEST(Manual, IsCleanForGroffAndReadsRightInTheCLocale) {
    const std::string source = text_of(MANUAL);
    for (size_t at = 0; at < source.size(); ++at)
        ASSERT_LT(static_cast<unsigned char>(source[at]), 0x80) << "byte " << at << " of the source";
    if (access("/usr/bin/groff", X_OK) != 0 || access("/usr/bin/man", X_OK) != 0)
        GTEST_SKIP() << "groff or man is not installed (scripts/install-deps installs them)";
    for (const Args& flags : {Args{"-ww", "-z", "-man"}, Args{"-k", "-ww", "-z", "-man"}}) {
        SCOPED_TRACE(joined(flags));
        Args args = flags;
        args.push_back(MANUAL);
        ProgramRun groff = run_program("/usr/bin/groff", args);
        EXPECT_EQ(groff.exit_code, 0);
        EXPECT_EQ(groff.out + groff.err, "");
    }
    ProgramRun man = run_program("/usr/bin/env", {"-i", "LANG=C", "MANWIDTH=80", "PATH=/usr/bin:/bin", "man",
                                                  "--warnings=w", "-l", MANUAL});
    EXPECT_EQ(man.exit_code, 0);
    EXPECT_EQ(man.err, "");
    for (size_t at = 0; at < man.out.size(); ++at)
        ASSERT_LT(static_cast<unsigned char>(man.out[at]), 0x80)
            << man.out.substr(at > 60 ? at - 60 : 0, 120);
    const std::string words = words_of(man.out);
    for (const char* named : {"the euro sign \"EUR\"", "the smiling face U+263A", "the arrow \"<-\"",
                              "(U+00E9) is stored as 82h"})
        EXPECT_NE(words.find(named), std::string::npos) << named;
}

// The signals that end the program are listed with their exit codes, and
// so is SIGXFSZ, which does not end it: a size limit fails the save instead.
TEST(Manual, TheSignalListSaysSigxfszIsIgnored) {
    if (access("/usr/bin/man", X_OK) != 0)
        GTEST_SKIP() << "man is not installed (scripts/install-deps installs it)";
    const std::string out = rendered().out;
    const size_t status = out.find("\nEXIT STATUS\n");
    ASSERT_NE(status, std::string::npos);
    const std::string section = words_of(out.substr(status, out.find("\nENVIRONMENT\n") - status));
    EXPECT_NE(section.find("SIGXFSZ is ignored on purpose"), std::string::npos) << section;
    EXPECT_NE(section.find("a file-size limit fails the save with code 2"), std::string::npos) << section;
}

// Every setting --show prints and every option --help lists is described in
// the manual and the README.
TEST(Manual, DescribesEverySettingAndOption) {
    TempDir dir(false);
    write_file(dir / "PELKO.COM", sample_file_bytes());
    const std::string shown = run_pelkocfg({"--show"}, dir.path()).out;
    const std::string manual = text_of(MANUAL);
    const std::string readme = text_of(std::string(PELKO_SOURCE_DIR) + "/README.md");
    int names = 0;
    for (size_t at = 0, end; (end = shown.find(" = ", at)) != std::string::npos;
         at = shown.find('\n', end) + 1) {
        const std::string name = shown.substr(at, end - at);
        ++names;
        EXPECT_NE(manual.find(".B " + name + "\n"), std::string::npos) << name;
        EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name;
    }
    EXPECT_EQ(names, 17);
    EXPECT_NE(manual.find(".BI \"\\-C \" DIR"), std::string::npos);
    EXPECT_NE(readme.find("-C DIR"), std::string::npos);
    for (const char* option : {"show", "set", "set\\-defaults", "help", "version", "no\\-mouse"}) {
        EXPECT_NE(manual.find(".B \\-\\-" + std::string(option)), std::string::npos) << option;
        std::string plain = option;
        if (plain.find('\\') != std::string::npos) plain.erase(plain.find('\\'), 1);
        EXPECT_NE(readme.find("--" + plain), std::string::npos) << option;
    }
}

TEST(Manual, IsInstalledWithTheProgram) {
    TempDir prefix(false);
    ProgramRun install =
        run_program(CMAKE_COMMAND, {"--install", PELKO_BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_EQ(install.exit_code, 0) << install.out << install.err;
    EXPECT_EQ(read_file(prefix / "share/man/man1/pelkocfg.1"), read_file(MANUAL));
    EXPECT_EQ(access((prefix / "bin/pelkocfg").c_str(), X_OK), 0);
    EXPECT_EQ(run_program(prefix / "bin/pelkocfg", {"--version"}).out, "pelkocfg 1.0\n");
}

}  // namespace
