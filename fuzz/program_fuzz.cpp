// The whole interactive program on the memory hosts, from any record with
// the right magic and version and any keys: it ends only through its exit
// codes or when the keys run out, and leaves the file and the screen layer
// as the user may expect. A mouse driver is there: raw key words from EF00h
// are the mouse's (tests/support/mouse_words.h), presses anywhere on and
// past the screen and the wheel's notches, between the keys.
#include <cstring>
#include <vector>

#include "app/interactive.h"
#include "app/run_state.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/program_input.h"
#include "platform/files.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/memory_host.h"
#include "platform/memory/run.h"
#include "screen/video_state.h"
#include "tests/support/fresh_run.h"

namespace {

constexpr size_t RECORD_END = CONFIG_RECORD_OFFSET + CONFIG_RECORD_SIZE;
constexpr uint16_t SHORT_WRITE_BYTES = 40;

std::vector<uint8_t> file_for(const ProgramInput& input) {
    std::vector<uint8_t> file(RECORD_END + input.tail);
    for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 151 + 7);
    std::memcpy(file.data() + CONFIG_RECORD_OFFSET, &input.record, CONFIG_RECORD_SIZE);
    return file;
}

// The save's own calls: the start-up read has made the first open, seek and close.
void arm_fault(SaveFault fault) {
    switch (fault) {
        case SAVE_FAULT_OPEN:
            memory_file_fail(MEMORY_FILE_OPEN, 2);
            break;
        case SAVE_FAULT_SEEK:
            memory_file_fail(MEMORY_FILE_SEEK, 2);
            break;
        case SAVE_FAULT_WRITE:
            memory_file_fail(MEMORY_FILE_WRITE, 1);
            break;
        case SAVE_FAULT_SHORT_WRITE:
            memory_file_limit(MEMORY_FILE_WRITE, SHORT_WRITE_BYTES, 1);
            break;
        case SAVE_FAULT_CLOSE:
            memory_file_fail(MEMORY_FILE_CLOSE, 2);
            break;
        default:
            break;
    }
}

int save_exit_code(SaveFault fault) {
    switch (fault) {
        case SAVE_FAULT_NONE:
            return RECORD_OK;
        case SAVE_FAULT_OPEN:
        case SAVE_FAULT_READ_ONLY:
            return RECORD_OPEN_FAILED;
        default:
            return RECORD_IO_FAILED;
    }
}

bool save_tried() {
    for (const MemoryFileCall& call : memory_file_log())
        if (call.op == MEMORY_FILE_OPEN && call.access == FILE_ACCESS_WRITE) return true;
    return false;
}

// The record bytes the file should hold once the save has run with this fault.
std::vector<uint8_t> record_after_save(SaveFault fault, const std::vector<uint8_t>& before) {
    std::vector<uint8_t> expected(before.begin() + CONFIG_RECORD_OFFSET, before.begin() + RECORD_END);
    const uint8_t* written = reinterpret_cast<const uint8_t*>(&config);
    size_t moved = fault == SAVE_FAULT_NONE || fault == SAVE_FAULT_CLOSE ? CONFIG_RECORD_SIZE
                   : fault == SAVE_FAULT_SHORT_WRITE                     ? SHORT_WRITE_BYTES
                                                                         : 0;
    std::memcpy(expected.data(), written, moved);
    return expected;
}

// The colour screen's help stands on row 14 from its start to its end, and
// nothing else of the program draws it: while it shows, the run was stopped
// inside the colour screen, which then still has the attribute table on loan.
bool stopped_in_colour_screen(int code) {
    static const char help_start[] = "Use the function keys (F1 through F8)";
    return code == RUN_KEYS_EXHAUSTED &&
           memory_text(14, 1, static_cast<int>(sizeof help_start - 1)) == help_start;
}

bool holds_nul(const uint8_t* path) { return std::memchr(path, 0, SUPPORT_PATH_SIZE) != nullptr; }

// The utility stores a path only with a NUL inside the field.
void check_path(const ConfigRecord& now, const ConfigRecord& start, const char* rule) {
    if (std::memcmp(now.support_path, start.support_path, SUPPORT_PATH_SIZE) != 0)
        fuzz_check(holds_nul(now.support_path), rule);
}

void check_magic_and_version(const uint8_t* record, const char* rule) {
    const uint8_t right[4] = {0xAD, 0xBE, 0x02, 0x01};  // as read, and as the defaults have them
    fuzz_check(std::memcmp(record, right, sizeof right) == 0, rule);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ProgramInput input = program_input_from(data, size);
    const std::vector<uint8_t> before = file_for(input);

    fresh_run(input.start_mode);
    memory_log_writes(false);  // the counts and the buffers tell enough
    memory_files_reset();
    memory_file_create("PELKO.COM", before, input.fault == SAVE_FAULT_READ_ONLY);
    arm_fault(input.fault);
    memory_mouse_install(MEMORY_MOUSE_DRIVER);
    push_script(input.keys);
    uint8_t table_before[ATTRIBUTE_TABLE_SIZE];
    std::memcpy(table_before, attribute_table, sizeof table_before);

    const int code = memory_run([](void*) { run_interactive(); }, nullptr);

    const std::vector<uint8_t>& after = memory_file_bytes();
    fuzz_check(after.size() == before.size(), "the file keeps its length");
    for (size_t i = 0; i < before.size(); ++i)
        if (i < CONFIG_RECORD_OFFSET || i >= RECORD_END)
            fuzz_check(after[i] == before[i], "no byte outside 3..94 changes");
    fuzz_check(memory_file_open_handles() == 0, "no handle is left open");

    if (save_tried()) {
        fuzz_check(code == save_exit_code(input.fault), "a save ends with its result as the exit code");
        fuzz_check(std::equal(after.begin() + CONFIG_RECORD_OFFSET, after.begin() + RECORD_END,
                              record_after_save(input.fault, before).begin()),
                   "the file holds what the save moved, and only that");
    } else {
        fuzz_check(code == RECORD_OK || code == RUN_KEYS_EXHAUSTED, "without a save only quit ends the run");
        fuzz_check(after == before, "without a save the file is untouched");
    }

    check_magic_and_version(after.data() + CONFIG_RECORD_OFFSET, "the file's magic and version stay right");
    check_magic_and_version(reinterpret_cast<const uint8_t*>(&config), "magic and version stay right");
    check_path(config, input.record, "a path the utility changed holds a NUL");
    // A write cut short may leave part of a path, as the file's format allows.
    if (save_tried() && (input.fault == SAVE_FAULT_NONE || input.fault == SAVE_FAULT_CLOSE)) {
        ConfigRecord stored;
        std::memcpy(&stored, after.data() + CONFIG_RECORD_OFFSET, sizeof stored);
        check_path(stored, input.record, "a path saved by the utility holds a NUL");
    }

    if (!stopped_in_colour_screen(code))
        fuzz_check(std::memcmp(table_before, attribute_table, sizeof table_before) == 0,
                   "the attribute table is back once the colour screen has returned");
    fuzz_check(memory_counts().dropped == 0, "every store lies inside the 4000-byte buffer");
    fuzz_check(memory_counts().under_mouse_cursor == 0, "no store while the mouse's cursor shows");
    if (code != RUN_KEYS_EXHAUSTED)
        fuzz_check(!memory_mouse_log().empty() && memory_mouse_log().back() == "reset",
                   "the mouse driver is reset at every end");
    fuzz_check(memory_counts().status_reads_interrupts_on == 0, "retrace waits run with interrupts off");
    return 0;
}
