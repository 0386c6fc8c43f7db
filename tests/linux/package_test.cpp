// The Debian package, made by cpack from the build: its fields, and the
// program, manual page, completion and DOS files unpacked into a scratch
// root, where the program runs; the program's hardening, and what lintian
// finds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/linux/cli_support.h"
#include "tools/make_sample/sample_file.h"

namespace {

const std::string BUILD = PELKO_BUILD_DIR;

// Made once: cpack runs the build's own install, and two at a time in one
// build directory could trip over each other.
class Package : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        out = new TempDir(false);
        made = run_program(CPACK_COMMAND,
                           {"-G", "DEB", "--config", BUILD + "/CPackConfig.cmake", "-B", out->path()}, BUILD,
                           300);
        for (const std::string& name : directory_names(out->path()))
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".deb") == 0) deb = *out / name;
    }
    static void TearDownTestSuite() { delete out; }
    void SetUp() override { ASSERT_FALSE(deb.empty()) << made.out << made.err; }
    static TempDir* out;
    static ProgramRun made;
    static std::string deb;
};
TempDir* Package::out = nullptr;
ProgramRun Package::made;
std::string Package::deb;

std::string text_of(const std::string& path) {
    const Bytes bytes = read_file(path);
    return std::string(bytes.begin(), bytes.end());
}

std::string gunzipped(const std::string& path) {
    ProgramRun gzip = run_program("gzip", {"-dc", path});
    EXPECT_EQ(gzip.exit_code, 0) << path << ": " << gzip.err;
    return gzip.out;
}

// The package unpacked into a scratch root, for one test.
class Unpacked : public Package {
  protected:
    void SetUp() override {
        Package::SetUp();
        if (HasFatalFailure()) return;
        ProgramRun unpack = run_program("dpkg-deb", {"-x", deb, root.path()});
        ASSERT_EQ(unpack.exit_code, 0) << unpack.err;
    }
    TempDir root{false};
};

std::string field(const std::string& info, const std::string& name) {
    const size_t at = info.find("\n " + name + ": ");
    if (at == std::string::npos) return "";
    const size_t start = at + name.size() + 4;
    return info.substr(start, info.find('\n', start) - start);
}

TEST_F(Package, SaysWhatItIsAndRunsUnpacked) {
    ProgramRun info = run_program("dpkg-deb", {"-I", deb});
    ASSERT_EQ(info.exit_code, 0) << info.err;
    EXPECT_EQ(field(info.out, "Package"), "pelkocfg");
    EXPECT_EQ(field(info.out, "Version"), "1.0");
    EXPECT_EQ(field(info.out, "Architecture") + "\n", run_program("dpkg", {"--print-architecture"}).out);
    EXPECT_EQ(field(info.out, "Section"), "utils");
    EXPECT_NE(field(info.out, "Maintainer"), "");
    EXPECT_EQ(field(info.out, "Description"), "change the settings of the Pelko file manager in PELKO.COM");
    EXPECT_NE(info.out.find("\n  92-byte record inside its own program file"), std::string::npos) << info.out;
    // As dpkg-shlibdeps finds them: the C library and the terminfo one.
    const std::string depends = field(info.out, "Depends");
    EXPECT_NE(depends.find("libc6 (>= "), std::string::npos) << depends;
    EXPECT_NE(depends.find("libtinfo"), std::string::npos) << depends;

    TempDir root(false);
    ProgramRun unpack = run_program("dpkg-deb", {"-x", deb, root.path()});
    ASSERT_EQ(unpack.exit_code, 0) << unpack.err;
    EXPECT_EQ(directory_names(root.path()), std::vector<std::string>{"usr"});
    const std::string program = root / "usr/bin/pelkocfg";
    EXPECT_EQ(run_program(program, {"--version"}).out, "pelkocfg 1.0\n");
    TempDir dir(false);
    write_file(dir / "PELKO.COM", sample_file_bytes());
    ProgramRun set = run_program(program, {"-C", dir.path(), "--set", "sort_criteria=date"});
    EXPECT_EQ(set.exit_code, 0) << set.err;
    EXPECT_NE(run_program(program, {"-C", dir.path(), "--show"}).out.find("\nsort_criteria = DATE\n"),
              std::string::npos);
    // Gzipped, as a Debian package holds its manual pages.
    EXPECT_FALSE(path_exists(root / "usr/share/man/man1/pelkocfg.1"));
    EXPECT_EQ(gunzipped(root / "usr/share/man/man1/pelkocfg.1.gz"),
              text_of(std::string(PELKO_SOURCE_DIR) + "/linux/pelkocfg.1"));
    EXPECT_EQ(read_file(root / "usr/share/bash-completion/completions/pelkocfg"),
              read_file(std::string(PELKO_SOURCE_DIR) + "/linux/pelkocfg.bash"));
    // The DOS program where the build makes it (not in a sanitizer build).
    if (path_exists(BUILD + "/PELKOCFG.COM")) {
        EXPECT_EQ(read_file(root / "usr/share/pelkocfg/PELKOCFG.COM"), read_file(BUILD + "/PELKOCFG.COM"));
        EXPECT_EQ(read_file(root / "usr/share/pelkocfg/PELKOCFG.TXT"), read_file(BUILD + "/PELKOCFG.TXT"));
    }
}

// The changelog a Debian package must have, gzipped; its latest entry is
// this version's. A native package (no Debian revision) names it
// changelog.gz.
TEST_F(Unpacked, HasTheChangelogOfThisVersion) {
    const std::string changelog = gunzipped(root / "usr/share/doc/pelkocfg/changelog.gz");
    EXPECT_EQ(changelog.substr(0, changelog.find('\n')), "pelkocfg (1.0) unstable; urgency=medium");
    EXPECT_EQ(changelog, text_of(std::string(PELKO_SOURCE_DIR) + "/linux/changelog"));
    // gzip -n: no file name or time in the header (bytes 3 and 4 to 7).
    const Bytes gzipped = read_file(root / "usr/share/doc/pelkocfg/changelog.gz");
    ASSERT_GE(gzipped.size(), 10u);
    EXPECT_EQ(gzipped[3] & 0x08, 0) << "a file name is stored";
    EXPECT_EQ(Bytes(gzipped.begin() + 4, gzipped.begin() + 8), Bytes(4, 0)) << "a time is stored";
}

// The program as Debian's hardened builds make one: a position-independent
// executable, relocations read-only after start and bound at once, the
// stack protector and checked memory calls (not in a sanitizer or Debug
// build), the printf family's too where GCC built it; stripped of symbols
// and of the compiler's notes in any build.
TEST_F(Unpacked, ProgramIsHardenedAndStripped) {
    const std::string program = root / "usr/bin/pelkocfg";
    ProgramRun header = run_program("readelf", {"-W", "-h", "-l", "-d", "-S", "--dyn-syms", program});
    ASSERT_EQ(header.exit_code, 0) << header.err;
    const std::string& elf = header.out;
    const struct {
        const char* what;
        const char* shown;
        bool built;
    } marks[] = {
        {"position-independent", "DYN (Position-Independent Executable file)", HARDENED},
        {"RELRO", "GNU_RELRO", HARDENED},
        {"BIND_NOW", "(FLAGS)              BIND_NOW", HARDENED},
        {"NOW and PIE flags", "Flags: NOW PIE", HARDENED},
        {"stack protector", "__stack_chk_fail", HARDENED},
        {"checked calls (__*_chk)", "_chk@GLIBC", FORTIFIED},
        {"checked printf calls", "printf_chk@", FORMATTED_OUTPUT_CHECKED},
    };
    for (const auto& mark : marks) {
        if (mark.built) {
            EXPECT_NE(elf.find(mark.shown), std::string::npos) << mark.what << "\n" << elf;
        }
    }
    for (const char* section : {" .comment ", " .note ", " .symtab ", " .debug_info "})
        EXPECT_EQ(elf.find(section), std::string::npos) << section;
}

// lintian finds nothing but what waits on the project's owner: a copyright
// file with the licence, and a maintainer address that mail reaches.
TEST_F(Package, LintianFindsOnlyWhatWaitsOnTheOwner) {
    if (access(LINTIAN, X_OK) != 0) GTEST_SKIP() << "lintian is not installed (scripts/install-deps installs it)";
    ProgramRun lintian = run_program(LINTIAN, {"--display-info", "--pedantic", "--fail-on", "none", deb},
                                     "", 300);
    ASSERT_EQ(lintian.exit_code, 0) << lintian.out << lintian.err;
    // "E: pelkocfg: tag [details]" for errors (E), warnings (W), pedantic
    // (P) and information (I).
    std::set<std::string> severe, told;
    std::istringstream lines(lintian.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 3 || line[1] != ':' || line[0] == 'N') continue;
        const size_t tag = line.find(": ", 3) + 2;
        const std::string name = line.substr(tag, line.find(' ', tag) - tag);
        (line[0] == 'I' ? told : severe).insert(name);
    }
    EXPECT_EQ(severe, (std::set<std::string>{"bogus-mail-host", "bogus-mail-host-in-debian-changelog",
                                             "no-copyright-file"}))
        << lintian.out;
    // Left as they are: the DOS guide stays beside the DOS program, and the
    // words of messages laid end to end read as a misspelling. Lintian
    // counts only the printf family's checked calls, which glibc makes only
    // under GCC, as Debian builds it.
    for (const std::string& name : told)
        EXPECT_TRUE(name == "package-contains-documentation-outside-usr-share-doc" ||
                    name == "spelling-error-in-binary" ||
                    (!FORMATTED_OUTPUT_CHECKED && name == "hardening-no-fortify-functions") ||
                    (!HARDENED && name.rfind("hardening-no-", 0) == 0))
            << name << "\n" << lintian.out;
}

}  // namespace
