// The whole program on a pseudo-terminal: which of its modes touch the terminal.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "pty_process.h"
#include "sample_pelko.h"

namespace {

const int TIMEOUT = 10000;

class ProgramPtyTest : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pelkocfg_pty_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        ASSERT_TRUE(write_sample_pelko_com(directory));
    }
    void TearDown() override { std::system(("rm -rf '" + directory + "'").c_str()); }
    PtyOptions here() const {
        PtyOptions o;
        o.directory = directory;
        return o;
    }
    std::string directory;
};

TEST_F(ProgramPtyTest, CommandLineModeNeverTouchesTheTerminal) {
    PtyProcess p({PELKOCFG, "/HD:\\TOOLS"}, here());
    EXPECT_EQ(p.wait_exit(TIMEOUT), 0);
    EXPECT_EQ(p.output(), "");
    EXPECT_TRUE(same_modes(p.modes(), p.modes_at_start()));
    std::vector<uint8_t> file = read_file(directory + "/PELKO.COM");
    ASSERT_GE(file.size(), 16u);
    EXPECT_EQ(std::string(file.begin() + 7, file.begin() + 16), std::string("D:\\TOOLS\0", 9));
}

TEST_F(ProgramPtyTest, InvalidOptionIsOnlyAConsoleLine) {
    PtyProcess p({PELKOCFG, "/X"}, here());
    EXPECT_EQ(p.wait_exit(TIMEOUT), 100);
    EXPECT_EQ(p.output(), "Invalid option: /X\r\n");
    EXPECT_EQ(read_file(directory + "/PELKO.COM"), sample_pelko_com());
}

// Enable with the interactive mode: it takes the screen before it reads the file.
TEST_F(ProgramPtyTest, DISABLED_InteractiveModeWithoutATerminalExitsWithFourAndLeavesTheFile) {
    PipedResult r = run_piped({PELKOCFG}, directory);
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("needs a terminal"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(directory + "/PELKO.COM"), sample_pelko_com());
}

}  // namespace
