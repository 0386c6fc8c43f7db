// Mode selection and the command-line mode's write failures, run in process:
// process_exit comes back to the test, files are the memory host's.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "app/entry.h"
#include "app/interactive.h"
#include "platform/files.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/process_capture.h"
#include "platform/memory/run.h"
#include "platform/process.h"

namespace {

// Calls program_entry inside the test process, where memory_run turns process_exit into a return
// value. A counting run_interactive takes the place of the real one, and the memory host supplies
// the file, a log of file calls and the console text. SetUp puts a good file and an empty console
// in place; a test may then arrange a failing call before run_entry, and afterwards inspects the
// code, the log or the bytes.
constexpr int INTERACTIVE_EXIT = 77;
int interactive_runs = 0;

}  // namespace

// Stands in for the interactive mode, so a test sees that it was chosen.
void run_interactive() {
    ++interactive_runs;
    // This ends the run inside memory_run, so 77 as its result shows that control came through
    // here.
    process_exit(INTERACTIVE_EXIT);
}

namespace {

using Args = std::vector<std::string>;

std::vector<uint8_t> good_file() {
    // The layout is 3 lead bytes, the 92-byte record up to offset 95, and 33 bytes behind it: 128
    // in all.
    std::vector<uint8_t> bytes(128, 0x90);
    std::memcpy(bytes.data() + 3, &default_config, sizeof default_config);
    return bytes;
}

int run_entry(const Args& args) {
    // Shaped like main's argv: the program name first, a null pointer last. The null is not
    // counted in argc, so one argument gives 2. The pointers borrow from args, which outlives the
    // run.
    std::vector<const char*> argv{"pelkocfg"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    struct Call {
        int argc;
        const char* const* argv;
    } call{static_cast<int>(args.size() + 1), argv.data()};
    return memory_run(
        [](void* context) {
            Call* c = static_cast<Call*>(context);
            program_entry(c->argc, c->argv);
        },
        &call);
}

class Entry : public ::testing::Test {
  protected:
    void SetUp() override {
        memory_files_reset();
        memory_file_create("PELKO.COM", good_file());
        console_clear();
        interactive_runs = 0;
    }
};

TEST_F(Entry, WithoutALeadingSlashTheInteractiveModeRunsAndTheArgumentsPlayNoPart) {
    // The first argument alone selects the mode, so -X followed by /Hpath still lands here, as
    // does a slash behind a blank.
    const Args rows[] = {{},         {""},        {"-Hpath"},  {"Hpath"},
                         {"h/path"}, {" /Hpath"}, {"\\Hpath"}, {"-X", "/Hpath"}};
    for (const Args& args : rows) {
        SCOPED_TRACE(args.empty() ? "no argument" : "[" + args[0] + "]");
        interactive_runs = 0;
        EXPECT_EQ(run_entry(args), INTERACTIVE_EXIT);
        EXPECT_EQ(interactive_runs, 1);
        EXPECT_TRUE(memory_file_log().empty()) << "the entry touched the file before the interactive mode";
        EXPECT_EQ(console_output(), "");
    }
}

TEST_F(Entry, RecordIsReadBeforeTheOptionLetterIsLookedAt) {
    EXPECT_EQ(run_entry({"/Y"}), EXIT_BAD_OPTION);
    EXPECT_EQ(console_output(), "Invalid option: /Y\n");
    // Even a refused option costs a full read: seek to offset 3, 92 bytes, close. No second open
    // follows, so nothing is written.
    EXPECT_EQ(memory_file_log_lines(), (std::vector<std::string>{"open PELKO.COM read -> 5", "seek 5 3",
                                                                 "read 5 92 -> 92", "close 5"}));
    EXPECT_EQ(interactive_runs, 0);
}

// A failed save is told only by the exit code; the file is what the write
// left of it.
TEST_F(Entry, WriteFailuresBecomeTheExitCode) {
    // nth counts the calls of one kind over the whole run. A store opens, seeks and closes once to
    // read and once more to write, so number 2 of these belongs to the saving, while the single
    // write is number 1. A failed close after reading does not stop the store.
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
        // Each row needs an unharmed file again, since the row before may have changed it.
        SetUp();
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
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 95, bytes.end()), std::vector<uint8_t>(33, 0x90));
    }
}

TEST_F(Entry, ReadFailureEndsTheRunBeforeAnyWrite) {
    memory_file_fail(MEMORY_FILE_READ);
    EXPECT_EQ(run_entry({"/Hpath"}), RECORD_IO_FAILED);
    EXPECT_EQ(console_output(), "");
    for (const MemoryFileCall& call : memory_file_log())
        EXPECT_FALSE(call.op == MEMORY_FILE_OPEN && call.access == FILE_ACCESS_WRITE);
    EXPECT_EQ(memory_file_bytes(), good_file());
}

}  // namespace
