// The Debian package, made by cpack from the build: its fields, and the
// program, manual page, completion and DOS files unpacked into a scratch
// root, where the program runs.
#include <gtest/gtest.h>
#include <unistd.h>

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
    EXPECT_EQ(read_file(root / "usr/share/man/man1/pelkocfg.1"),
              read_file(std::string(PELKO_SOURCE_DIR) + "/linux/pelkocfg.1"));
    EXPECT_EQ(read_file(root / "usr/share/bash-completion/completions/pelkocfg"),
              read_file(std::string(PELKO_SOURCE_DIR) + "/linux/pelkocfg.bash"));
    // The DOS program where the build makes it (not in a sanitizer build).
    if (path_exists(BUILD + "/PELKOCFG.COM")) {
        EXPECT_EQ(read_file(root / "usr/share/pelkocfg/PELKOCFG.COM"), read_file(BUILD + "/PELKOCFG.COM"));
        EXPECT_EQ(read_file(root / "usr/share/pelkocfg/PELKOCFG.TXT"), read_file(BUILD + "/PELKOCFG.TXT"));
    }
}

}  // namespace
