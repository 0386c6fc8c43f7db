// The interactive save when one of its file calls fails: the message menu,
// the exit code, and a file changed no further than the failed call let it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/config_record.h"
#include "app/interactive.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"
#include "screen/keyboard.h"
#include "tests/support/fresh_run.h"
#include "tests/support/keys.h"

namespace {

using Lines = std::vector<std::string>;

const KeyCode M = typed('m'), S = typed('S');
const char* const OPEN_LINES[2] = {"Can't open PELKO.COM file.",
                                   "This file must be in the default drive and directory."};
const char* const WRITE_LINES[2] = {"Error updating PELKO.COM file.",
                                    "File is either corrupted or is an incorrect version."};
// The start-up read, always first in the log.
const Lines READ_CALLS = {"open PELKO.COM read -> 5", "seek 5 3", "read 5 92 -> 92", "close 5"};

std::vector<uint8_t> good_file() {
    std::vector<uint8_t> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 5);
    std::memcpy(bytes.data() + CONFIG_RECORD_OFFSET, &default_config, sizeof default_config);
    return bytes;
}

enum Fault { NO_FAULT, FAILS, CUT_SHORT, READ_ONLY };

struct Row {
    const char* what;
    Fault fault;
    MemoryFileOp op;  // the call hit, the nth of its kind since the start of the run
    unsigned nth;
    uint16_t cut;  // bytes a short write moves
    int code;
    const char* const* message;
    size_t written;  // bytes of the new record that reach the file
    Lines save_calls;
};

class SaveFaults : public ::testing::Test {
  protected:
    int run_save(const Row& row) {
        fresh_run();
        memory_files_reset();
        memory_file_create("PELKO.COM", good_file(), row.fault == READ_ONLY);
        if (row.fault == FAILS) memory_file_fail(row.op, row.nth);
        if (row.fault == CUT_SHORT) memory_file_limit(row.op, row.cut, row.nth);
        // Change the display type, so the record saved differs from the file's.
        memory_push_keys({M, KEY_DOWN, KEY_ENTER, KEY_ESC, S, KEY_ENTER, KEY_ENTER});
        return memory_run([](void*) { run_interactive(); }, nullptr);
    }
};

TEST_F(SaveFaults, EachFailingCallShowsItsMessageAndEndsWithItsCode) {
    const Row rows[] = {
        // clang-format off
        {"open", FAILS, MEMORY_FILE_OPEN, 2, 0, RECORD_OPEN_FAILED, OPEN_LINES, 0,
         {"open PELKO.COM write FAIL"}},
        {"read-only file", READ_ONLY, MEMORY_FILE_OPEN, 0, 0, RECORD_OPEN_FAILED, OPEN_LINES, 0,
         {"open PELKO.COM write FAIL"}},
        {"seek", FAILS, MEMORY_FILE_SEEK, 2, 0, RECORD_IO_FAILED, WRITE_LINES, 0,
         {"open PELKO.COM write -> 5", "seek 5 3 FAIL", "close 5"}},
        {"write", FAILS, MEMORY_FILE_WRITE, 1, 0, RECORD_IO_FAILED, WRITE_LINES, 0,
         {"open PELKO.COM write -> 5", "seek 5 3", "write 5 92 FAIL", "close 5"}},
        {"short write", CUT_SHORT, MEMORY_FILE_WRITE, 1, 60, RECORD_IO_FAILED, WRITE_LINES, 60,
         {"open PELKO.COM write -> 5", "seek 5 3", "write 5 92 -> 60", "close 5"}},
        {"one byte short", CUT_SHORT, MEMORY_FILE_WRITE, 1, 91, RECORD_IO_FAILED, WRITE_LINES, 91,
         {"open PELKO.COM write -> 5", "seek 5 3", "write 5 92 -> 91", "close 5"}},
        {"close", FAILS, MEMORY_FILE_CLOSE, 2, 0, RECORD_IO_FAILED, WRITE_LINES, 92,
         {"open PELKO.COM write -> 5", "seek 5 3", "write 5 92 -> 92", "close 5 FAIL"}},
        // The start-up read's close is not the save's: its failure changes nothing.
        {"close after reading", FAILS, MEMORY_FILE_CLOSE, 1, 0, RECORD_OK, nullptr, 92,
         {"open PELKO.COM write -> 5", "seek 5 3", "write 5 92 -> 92", "close 5"}},
        // clang-format on
    };
    ConfigRecord changed = default_config;
    changed.display_type = 0x00;
    const uint8_t* new_record = reinterpret_cast<const uint8_t*>(&changed);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(run_save(row), row.code);
        EXPECT_EQ(memory_keys_pending(), 1u) << "the message waits for no key";

        // The message box stands at rows 12-14, its lines from column 5; a
        // good save leaves a blank screen.
        for (int line = 0; line < 2; ++line) {
            std::string text = row.message != nullptr ? row.message[line] : std::string(53, ' ');
            EXPECT_EQ(memory_text(13 + line, 5, static_cast<int>(text.size())), text);
        }
        EXPECT_EQ(memory_video().cursor_row, 23);
        EXPECT_EQ(memory_video().cursor_column, 0);

        Lines calls = READ_CALLS;
        if (row.op == MEMORY_FILE_CLOSE && row.nth == 1) calls.back() += " FAIL";
        calls.insert(calls.end(), row.save_calls.begin(), row.save_calls.end());
        EXPECT_EQ(memory_file_log_lines(), calls);
        EXPECT_EQ(memory_file_open_handles(), 0u);

        std::vector<uint8_t> expected = good_file();
        std::memcpy(expected.data() + CONFIG_RECORD_OFFSET, new_record, row.written);
        EXPECT_EQ(memory_file_bytes(), expected);
    }
}

}  // namespace
