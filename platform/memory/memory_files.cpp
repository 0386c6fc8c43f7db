// File services in memory, for tests. Implements platform/files.h on files
// a test makes, with faults it can ask for. Pretends: there is no disk; a
// file is bytes in memory.
//
// A write goes in whole or not at all, and only while the file still holds
// the first bytes the latest read moved (the record's header) where they
// were, as on every host of this program, so a test sees the same rule it
// would see on disk or on DOS.
#include "platform/memory/memory_files.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/common/ascii.h"
#include "platform/files.h"

namespace {

// A planned failure or a shortened transfer. An nth of 0 matches every call of op. The limit
// matters only when fail is false, and only reads and writes look at it.
struct Fault {
    MemoryFileOp op;
    unsigned nth;
    bool fail;
    uint16_t limit;
};

struct State {
    bool exists = false;
    std::string name;
    std::vector<uint8_t> bytes;
    bool read_only = false;
    std::map<uint16_t, uint32_t> open;  // handle -> position
    std::vector<Fault> faults;
    unsigned swap_at = 0;  // the open before which the file becomes swap_bytes; 0: none
    std::vector<uint8_t> swap_bytes;
    // The first bytes of the latest read, and where.
    std::vector<uint8_t> head;
    uint32_t head_at = 0;
    // One counter for each op, indexed by the enum's value, so MEMORY_FILE_CLOSE has to stay the
    // last enumerator for the array to fit.
    unsigned calls[MEMORY_FILE_CLOSE + 1] = {};
    std::vector<MemoryFileCall> log;
};

State state;

// DOS hands out 5 first: 0 to 4 are the predefined handles.
constexpr uint16_t FIRST_HANDLE = 5;
constexpr size_t HEAD_BYTES = 4;

// Whether a block ending at end fits and the header is as the read found it.
bool still_as_read(size_t end) {
    if (end > state.bytes.size()) return false;
    if (state.head.empty()) return true;
    return state.head_at + HEAD_BYTES <= state.bytes.size() &&
           std::equal(state.head.begin(), state.head.end(), state.bytes.begin() + state.head_at);
}

bool same_name(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && ascii_same_name(a.c_str(), b);
}

// Counts the call and returns the fault that applies to it, if any.
const Fault* fault_for(MemoryFileOp op) {
    unsigned number = ++state.calls[op];
    // The first match in the order the faults were added wins: a failure of every read, added
    // before a limit on read 2, hides that limit.
    for (const Fault& fault : state.faults)
        if (fault.op == op && (fault.nth == 0 || fault.nth == number)) return &fault;
    return nullptr;
}

// Logs a copy, so a caller fills in ok and the results first; handing ok back lets each service
// end with this call.
bool record(MemoryFileCall call) {
    state.log.push_back(call);
    return call.ok;
}

const char* op_name(MemoryFileOp op) {
    switch (op) {
        case MEMORY_FILE_OPEN:
            return "open";
        case MEMORY_FILE_SEEK:
            return "seek";
        case MEMORY_FILE_READ:
            return "read";
        case MEMORY_FILE_WRITE:
            return "write";
        case MEMORY_FILE_CLOSE:
            return "close";
    }
    return "?";
}

}  // namespace

// The counters go back to zero too, so an nth given after this counts from 1 again.
void memory_files_reset() { state = State(); }

// Replaces the file alone: open handles keep their positions, and the faults, counters and log
// stay.
void memory_file_create(const std::string& name, const std::vector<uint8_t>& bytes, bool read_only) {
    state.exists = true;
    state.name = name;
    state.bytes = bytes;
    state.read_only = read_only;
}

// Handles stay open and now meet an empty file: reads and writes through them succeed with 0 bytes
// moved, unless a fault fails them.
void memory_file_remove() {
    state.exists = false;
    state.bytes.clear();
}

bool memory_file_exists() { return state.exists; }
// Looked at only when the file is opened for writing, so a handle already open is not affected.
void memory_file_set_read_only(bool read_only) { state.read_only = read_only; }
const std::vector<uint8_t>& memory_file_bytes() { return state.bytes; }

void memory_file_swap(unsigned nth, const std::vector<uint8_t>& bytes) {
    state.swap_at = nth;
    state.swap_bytes = bytes;
}

void memory_file_fail(MemoryFileOp op, unsigned nth) { state.faults.push_back({op, nth, true, 0}); }
void memory_file_limit(MemoryFileOp op, uint16_t limit, unsigned nth) {
    state.faults.push_back({op, nth, false, limit});
}

const std::vector<MemoryFileCall>& memory_file_log() { return state.log; }
// Leaves the call counters alone: the nth of a fault still counts from the last reset.
void memory_file_log_clear() { state.log.clear(); }
unsigned memory_file_open_handles() { return static_cast<unsigned>(state.open.size()); }

// Pieces are appended one by one: "text" + std::string at -O3 draws a false
// -Wrestrict from g++ 12.
std::vector<std::string> memory_file_log_lines() {
    std::vector<std::string> lines;
    for (const MemoryFileCall& call : state.log) {
        std::string line = op_name(call.op);
        auto add = [&line](const std::string& piece) { line.append(" ").append(piece); };
        switch (call.op) {
            case MEMORY_FILE_OPEN:
                add(call.name);
                // Any other access code is logged by its number, as in "access 2"; such an open is
                // refused, so its line ends in FAIL.
                add(call.access == FILE_ACCESS_READ    ? "read"
                    : call.access == FILE_ACCESS_WRITE ? "write"
                                                       : "access " + std::to_string(call.access));
                if (call.ok) add("-> " + std::to_string(call.handle));
                break;
            case MEMORY_FILE_SEEK:
                add(std::to_string(call.handle));
                add(std::to_string(call.offset));
                break;
            case MEMORY_FILE_READ:
            case MEMORY_FILE_WRITE:
                add(std::to_string(call.handle));
                add(std::to_string(call.count));
                if (call.ok) add("-> " + std::to_string(call.moved));
                break;
            case MEMORY_FILE_CLOSE:
                add(std::to_string(call.handle));
                break;
        }
        if (!call.ok) add("FAIL");
        lines.push_back(line);
    }
    return lines;
}

bool file_open(const char* name, uint8_t access, uint16_t* handle) {
    MemoryFileCall call{MEMORY_FILE_OPEN, name, access, 0, 0, 0, 0, false};
    const Fault* fault = fault_for(MEMORY_FILE_OPEN);
    if (state.calls[MEMORY_FILE_OPEN] == state.swap_at) state.bytes = state.swap_bytes;
    if (access == FILE_ACCESS_READ) state.head.clear();  // each read starts over
    bool known_access = access == FILE_ACCESS_READ || access == FILE_ACCESS_WRITE;
    if ((fault != nullptr && fault->fail) || !known_access || !state.exists || !same_name(state.name, name) ||
        (access == FILE_ACCESS_WRITE && state.read_only))
        return record(call);
    uint16_t free_handle = FIRST_HANDLE;
    while (state.open.count(free_handle) != 0) ++free_handle;
    state.open[free_handle] = 0;
    *handle = call.handle = free_handle;
    call.ok = true;
    return record(call);
}

bool file_seek(uint16_t handle, uint32_t offset) {
    MemoryFileCall call{MEMORY_FILE_SEEK, "", 0, handle, offset, 0, 0, false};
    const Fault* fault = fault_for(MEMORY_FILE_SEEK);
    auto it = state.open.find(handle);
    if ((fault != nullptr && fault->fail) || it == state.open.end()) return record(call);
    it->second = offset;  // past the end is allowed, as on DOS
    call.ok = true;
    return record(call);
}

bool file_read(uint16_t handle, void* buffer, uint16_t count, uint16_t* moved) {
    MemoryFileCall call{MEMORY_FILE_READ, "", 0, handle, 0, count, 0, false};
    const Fault* fault = fault_for(MEMORY_FILE_READ);
    auto it = state.open.find(handle);
    if ((fault != nullptr && fault->fail) || it == state.open.end()) return record(call);
    size_t at = it->second;
    size_t left = at < state.bytes.size() ? state.bytes.size() - at : 0;
    size_t n = std::min<size_t>(count, left);
    if (fault != nullptr) n = std::min<size_t>(n, fault->limit);
    if (n > 0) std::memcpy(buffer, state.bytes.data() + at, n);
    if (state.head.empty() && n >= HEAD_BYTES) {
        state.head.assign(state.bytes.begin() + static_cast<long>(at),
                          state.bytes.begin() + static_cast<long>(at + HEAD_BYTES));
        state.head_at = static_cast<uint32_t>(at);
    }
    it->second = static_cast<uint32_t>(at + n);
    *moved = call.moved = static_cast<uint16_t>(n);
    call.ok = true;
    return record(call);
}

bool file_write(uint16_t handle, const void* buffer, uint16_t count, uint16_t* moved) {
    MemoryFileCall call{MEMORY_FILE_WRITE, "", 0, handle, 0, count, 0, false};
    const Fault* fault = fault_for(MEMORY_FILE_WRITE);
    auto it = state.open.find(handle);
    if ((fault != nullptr && fault->fail) || it == state.open.end()) return record(call);
    size_t at = it->second;
    if (count > 0 && !still_as_read(at + count)) return record(call);
    size_t n = count;
    if (fault != nullptr) n = std::min<size_t>(n, fault->limit);
    if (n > 0) std::memcpy(state.bytes.data() + at, buffer, n);
    it->second = static_cast<uint32_t>(at + n);
    *moved = call.moved = static_cast<uint16_t>(n);
    call.ok = true;
    return record(call);
}

// A failed close still gives the handle up: the program cannot use it again.
bool file_close(uint16_t handle) {
    MemoryFileCall call{MEMORY_FILE_CLOSE, "", 0, handle, 0, 0, 0, false};
    const Fault* fault = fault_for(MEMORY_FILE_CLOSE);
    // Erasing finds nothing for a handle that was not opened or is already closed, so a second
    // close of the same handle fails.
    bool known = state.open.erase(handle) != 0;
    call.ok = known && (fault == nullptr || !fault->fail);
    return record(call);
}
