// Mode selection and the command-line mode's write failures, run in process:
// process_exit comes back to the test, files and screen are the memory host's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "app/entry.h"
#include "platform/files.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/process_capture.h"
#include "platform/memory/run.h"
#include "platform/process.h"
#include "tests/support/fresh_run.h"
#include "tests/support/keys.h"

namespace {

using Args = std::vector<std::string>;

// Builds a 128-byte file of 0x90 filler with the default record laid over it. The logged calls
// seek to 3 and move 92 bytes, so the record takes bytes 3 to 94, and a stray write before or
// after it would show against the filler.
std::vector<uint8_t> good_file() {
    std::vector<uint8_t> bytes(128, 0x90);
    std::memcpy(bytes.data() + CONFIG_RECORD_OFFSET, &default_config, sizeof default_config);
    return bytes;
}

// The arguments as the process gets them: the program's name first, then a null.
struct Argv {
    // Holds pointers into the strings of args without copying them, so args must outlive this
    // object and stay unmodified.
    explicit Argv(const Args& args) {
        pointers.push_back("pelkocfg");
        for (const std::string& arg : args) pointers.push_back(arg.c_str());
        pointers.push_back(nullptr);
    }
    // Leaves the closing null out of the count: one argument gives three pointers and an argc of
    // 2.
    int argc() const { return static_cast<int>(pointers.size() - 1); }
    const char* const* argv() const { return pointers.data(); }
    std::vector<const char*> pointers;
};

// Runs the whole program once and returns its exit code. The callback captures nothing, so the
// arguments travel through the context pointer. Both locals stay alive until memory_run returns.
int run_entry(const Args& args) {
    const Argv arguments(args);
    struct Call {
        int argc;
        const char* const* argv;
    } call{arguments.argc(), arguments.argv()};
    return memory_run(
        [](void* context) {
            Call* c = static_cast<Call*>(context);
            program_entry(c->argc, c->argv);
        },
        &call);
}

class Entry : public ::testing::Test {
  protected:
    // gtest calls this once per test. The tests that loop over rows call it again themselves, so
    // that each row starts with a fresh file, an empty log and no leftover output.
    void SetUp() override {
        fresh_run();
        memory_files_reset();
        memory_file_create("PELKO.COM", good_file());
        console_clear();
    }
};

// Only the first character of the first argument decides. A leading space, a backslash or a slash
// further along does not count, and neither does a slash argument in second place. A lone "/" or
// an unknown letter still chooses the command line.
TEST(EntryMode, OnlyAFirstArgumentBeginningWithASlashChoosesTheCommandLine) {
    const struct {
        Args args;
        bool command_line;
    } rows[] = {
        {{}, false},         {{""}, false},        {{"-Hpath"}, false},  {{"Hpath"}, false},
        {{"h/path"}, false}, {{" /Hpath"}, false}, {{"\\Hpath"}, false}, {{"-X", "/Hpath"}, false},
        {{"/"}, true},       {{"/Hpath"}, true},   {{"/X"}, true},       {{"/Hpath", "-X"}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args.empty() ? "no argument" : "[" + row.args[0] + "]");
        const Argv arguments(row.args);
        EXPECT_EQ(command_line_mode(arguments.argc(), arguments.argv()), row.command_line);
    }
    // Here argc promises an argument but its pointer is null, so the mode check must test the
    // pointer before it looks at the first character.
    EXPECT_FALSE(command_line_mode(2, std::vector<const char*>{"pelkocfg", nullptr}.data()))
        << "a missing argument is no option";
}

// The interactive mode itself: it reads the file once it has the screen, and
// the arguments change nothing.
TEST_F(Entry, WithoutALeadingSlashTheInteractiveModeRuns) {
    for (const Args& args : {Args{}, Args{"-Hpath"}, Args{"Hpath", "/Hother"}}) {
        SCOPED_TRACE(args.empty() ? "no argument" : "[" + args[0] + "]");
        SetUp();
        // One key is enough: nothing has changed, so quitting asks no question.
        memory_push_keys({typed('q')});
        EXPECT_EQ(run_entry(args), RECORD_OK);
        EXPECT_EQ(memory_keys_pending(), 0u) << "the main menu took the key";
        EXPECT_EQ(memory_bios_log().front(), "get_mode") << "the screen comes first";
        // The exact list also proves that the file was never opened for writing. In "read 5 92 ->
        // 92" the handle comes first, then the bytes asked for and the bytes moved.
        EXPECT_EQ(memory_file_log_lines(), (std::vector<std::string>{"open PELKO.COM read -> 5", "seek 5 3",
                                                                     "read 5 92 -> 92", "close 5"}));
        EXPECT_EQ(memory_file_bytes(), good_file());
        EXPECT_EQ(console_output(), "");
    }
}

TEST_F(Entry, RecordIsReadBeforeTheOptionLetterIsLookedAt) {
    EXPECT_EQ(run_entry({"/Y"}), EXIT_BAD_OPTION);
    EXPECT_EQ(console_output(), "Invalid option: /Y\n");
    EXPECT_EQ(memory_file_log_lines(), (std::vector<std::string>{"open PELKO.COM read -> 5", "seek 5 3",
                                                                 "read 5 92 -> 92", "close 5"}));
    EXPECT_EQ(memory_bios_log(), std::vector<std::string>{}) << "the command line draws nothing";
}

// A failed save is told only by the exit code; the file is what the write
// left of it.
TEST_F(Entry, WriteFailuresBecomeTheExitCode) {
    struct Row {
        const char* what;
        MemoryFileOp op;
        unsigned nth;
        bool cut;
        int code;
    } rows[] = {
        {"open for writing", MEMORY_FILE_OPEN, 2, false, RECORD_OPEN_FAILED},
        {"seek before writing", MEMORY_FILE_SEEK, 2, false, RECORD_IO_FAILED},
        {"write", MEMORY_FILE_WRITE, 1, false, RECORD_IO_FAILED},
        {"short write", MEMORY_FILE_WRITE, 1, true, RECORD_IO_FAILED},
        {"close after writing", MEMORY_FILE_CLOSE, 2, false, RECORD_IO_FAILED},
        {"close after reading", MEMORY_FILE_CLOSE, 1, false, RECORD_OK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        // A short write moves 10 of the 92 bytes and must end with the same code as a write that
        // fails outright.
        if (row.cut)
            memory_file_limit(row.op, 10, row.nth);
        else
            memory_file_fail(row.op, row.nth);
        EXPECT_EQ(run_entry({"/HNEW"}), row.code);
        EXPECT_EQ(console_output(), "");
        EXPECT_EQ(memory_file_open_handles(), 0u);
        // Bytes outside the record are never touched, whatever failed.
        const std::vector<uint8_t>& bytes = memory_file_bytes();
        ASSERT_EQ(bytes.size(), good_file().size());
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3), std::vector<uint8_t>(3, 0x90));
        // The record ends at 3 + 92 = 95, which leaves 33 filler bytes to compare. The record's
        // own bytes are not checked here, since a short write leaves them partly new.
        const size_t record_end = CONFIG_RECORD_OFFSET + CONFIG_RECORD_SIZE;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + record_end, bytes.end()),
                  std::vector<uint8_t>(bytes.size() - record_end, 0x90));
    }
}

TEST_F(Entry, ReadFailureEndsTheRunBeforeAnyWrite) {
    memory_file_fail(MEMORY_FILE_READ);
    EXPECT_EQ(run_entry({"/Hpath"}), RECORD_IO_FAILED);
    EXPECT_EQ(console_output(), "");
    // Looks for the attempt as well as the success: an open for writing is logged even when it
    // fails.
    for (const MemoryFileCall& call : memory_file_log())
        EXPECT_FALSE(call.op == MEMORY_FILE_OPEN && call.access == FILE_ACCESS_WRITE);
    EXPECT_EQ(memory_file_bytes(), good_file());
}

}  // namespace
