// The whole program on a pseudo-terminal: which of its modes touch the terminal.
#include <gtest/gtest.h>

#include <string>

#include "app/config_record.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_file.h"

namespace {

const int TIMEOUT = 10000;

// Each test gets a new directory with a sample PELKO.COM, and here() starts the program in it. The
// test process itself stays where it was.
class ProgramPtyTest : public testing::Test {
  protected:
    void SetUp() override { write_file(pelko_com(), sample_file_bytes()); }
    std::string pelko_com() const { return dir / "PELKO.COM"; }
    PtyOptions here() const {
        PtyOptions o;
        o.directory = dir.path();
        return o;
    }
    TempDir dir{false};
};

TEST_F(ProgramPtyTest, CommandLineModeNeverTouchesTheTerminal) {
    PtyProcess p({PELKOCFG, "/HD:\\TOOLS"}, here());
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(p.output(), "");
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    Bytes file = read_file(pelko_com());
    // The path has 8 characters, so 9 bytes are compared to include the NUL that ends it. The size
    // check comes first because the iterators must not pass the end of the file.
    const size_t path_at = in_file(offsetof(ConfigRecord, support_path));
    ASSERT_GE(file.size(), path_at + 9);
    EXPECT_EQ(std::string(file.begin() + path_at, file.begin() + path_at + 9), std::string("D:\\TOOLS\0", 9));
}

// The terminal's output processing turns the program's newline into "\r\n".
TEST_F(ProgramPtyTest, InvalidOptionIsOnlyAConsoleLine) {
    PtyProcess p({PELKOCFG, "/X"}, here());
    EXPECT_EQ(p.wait_exit(TIMEOUT), 100);
    EXPECT_EQ(p.output(), "Invalid option: /X\r\n");
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

// Enable with the interactive mode: it takes the screen before it reads the file.
TEST_F(ProgramPtyTest, InteractiveModeWithoutATerminalExitsWithFourAndLeavesTheFile) {
    ProgramRun r = run_program(PELKOCFG, {}, dir.path());
    EXPECT_EQ(r.exit_code, 4);
    // The complaint must go to standard error and leave standard output empty.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("needs a terminal"), std::string::npos) << r.err;
    // The file has to be byte for byte what SetUp wrote.
    EXPECT_EQ(read_file(pelko_com()), sample_file_bytes());
}

}  // namespace
