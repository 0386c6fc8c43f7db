// DOS file services held in memory, for tests: one file, a log of every call,
// and faults a test asks for. Link pelko_memory_files in place of the POSIX
// file host.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

enum MemoryFileOp : uint8_t {
    MEMORY_FILE_OPEN,
    MEMORY_FILE_SEEK,
    MEMORY_FILE_READ,
    MEMORY_FILE_WRITE,
    MEMORY_FILE_CLOSE,
};

// One call as the program made it and what it was told.
struct MemoryFileCall {
    MemoryFileOp op;
    std::string name;  // open
    uint8_t access;    // open
    uint16_t handle;   // the handle passed; for open, the one handed out
    uint32_t offset;   // seek
    uint16_t count;    // read, write: asked for
    uint16_t moved;    // read, write: transferred
    bool ok;           // false where DOS would set the carry flag
};

// Forgets the file, the log, the faults and every open handle.
void memory_files_reset();

// Puts the one file in place. The name matches case-insensitively, as on DOS.
void memory_file_create(const std::string& name, const std::vector<uint8_t>& bytes, bool read_only = false);
void memory_file_remove();
bool memory_file_exists();
void memory_file_set_read_only(bool read_only);
const std::vector<uint8_t>& memory_file_bytes();

// The nth call of op (1-based, counted since the reset; 0: every call) fails
// and moves nothing.
void memory_file_fail(MemoryFileOp op, unsigned nth = 0);
// The nth read or write (0: every one) moves at most limit bytes and reports
// success, as a transfer cut short does.
void memory_file_limit(MemoryFileOp op, uint16_t limit, unsigned nth = 0);

// Just before the nth open (1-based, counted since the reset), the file
// holds these bytes: another program's change, or a disk swapped.
void memory_file_swap(unsigned nth, const std::vector<uint8_t>& bytes);

const std::vector<MemoryFileCall>& memory_file_log();
// The log as lines such as "open PELKO.COM read -> 5", "seek 5 3",
// "read 5 92 -> 92", "close 5"; a failed call ends in " FAIL".
std::vector<std::string> memory_file_log_lines();
void memory_file_log_clear();
// Handles opened and not yet closed.
unsigned memory_file_open_handles();
