/*
 * Turns a failed record operation into one line of text and, on the command line, into the exit
 * code. The detail comes from two places: file_failure() names the file and the step that failed,
 * and the record's own bytes are looked at only when no step failed. The command-line functions
 * end in exit_with, while the interactive report writes its line and returns.
 */
#include "shell/record_failure.h"

#include <cstdio>

#include "app/run_state.h"
#include "platform/process.h"
#include "platform/shell/file_failure.h"
#include "platform/shell/shell_process.h"
#include "shell/error_line.h"

namespace {

// The name with the directory it was looked for in: the user may be in the
// wrong one.
std::string where(const std::string& name) { return shell_path_here(name); }

std::string step_text(FileStep step, const std::string& file) {
    switch (step) {
        case STEP_OPEN_FOR_READING:
            return "cannot open " + file + " for reading";
        case STEP_OPEN_FOR_WRITING:
            return "cannot open " + file + " for writing";
        case STEP_SEEK:
            return "cannot position in " + file;
        case STEP_READ:
            return "cannot read " + file;
        case STEP_WRITE:
            return "cannot write " + file;
        case STEP_FLUSH:
            return "cannot flush " + file + " to the disk";
        case STEP_CLOSE:
            return "cannot close " + file;
        case STEP_NONE:
            break;
    }
    // Reached for STEP_NONE, which record_failure_text filters out before it calls here.
    return file;
}

// Where the user looks next when there is no such file.
const char* const MISSING_HINT =
    "; run pelkocfg in the directory that holds PELKO.COM, or give it with -C DIR";

// A 16-bit value needs seven bytes with its NUL; 0x12 comes out as 0x0012.
std::string word(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// A little-endian word of the bytes read.
unsigned word_at(const uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }

}  // namespace

std::string record_failure_text(uint8_t result, const ConfigRecord& record) {
    const FileFailure& failure = file_failure();
    const std::string file = where(failure.name);
    // A failed step outranks result, since the bytes in record may then mean nothing. An error
    // number of 0 means the system gave none, so the stored reason is used. The hint is added only
    // when opening for reading found no file.
    if (failure.step != STEP_NONE)
        return step_text(failure.step, file) + ": " +
               (failure.error != 0 ? shell_error_text(failure.error) : failure.reason) +
               (failure.step == STEP_OPEN_FOR_READING && shell_error_is_missing(failure.error) ? MISSING_HINT
                                                                                               : "");
    // The file calls went through; the record itself was not right.
    const uint8_t* read = reinterpret_cast<const uint8_t*>(&record);
    // The version is the second word of the record, low byte first: bytes 02 01 read as 0x0102.
    if (result == RECORD_BAD_VERSION)
        return file + " holds a settings record of version " + word(word_at(read + 2)) +
               "; this program knows only " + word(CONFIG_VERSION);
    // With no failed step, this result is taken to mean that the first word is not the magic
    // number.
    if (result == RECORD_IO_FAILED)
        return file + " holds no settings record: the word at byte " + std::to_string(CONFIG_RECORD_OFFSET) +
               " is " + word(word_at(read)) + ", not " + word(CONFIG_MAGIC);
    return "cannot use " + file;
}

std::string interactive_failure_text(const ConfigRecord& record) {
    const FileFailure& failure = file_failure();
    if (failure.name.empty()) return "";
    // The result passed here is only a filler: with a failed step, record_failure_text returns
    // before it compares it.
    if (failure.step != STEP_NONE) return record_failure_text(RECORD_IO_FAILED, record);
    // No result was handed in, so the record is checked again to obtain one.
    const uint8_t result = config_record_check(&record);
    return result == RECORD_OK ? "" : record_failure_text(result, record);
}

// The message menus speak of DOS drives; this says what the system said.
void report_interactive_failure() {
    const std::string why = interactive_failure_text(config);
    if (!why.empty()) error_line(why);
}

namespace {

// Success ends here too, silently: a completed write exits with RECORD_OK.
[[noreturn]] void exit_with(uint8_t result, const ConfigRecord& record) {
    if (result != RECORD_OK) error_line(record_failure_text(result, record));
    process_exit(result);
}

}  // namespace

// Returns only when the record is good, so callers need no check of their own.
void read_record_or_exit(ConfigRecord* record) {
    const uint8_t result = read_config_record(record);
    if (result != RECORD_OK) exit_with(result, *record);
}

void write_record_and_exit(const ConfigRecord& record) { exit_with(write_config_record(&record), record); }
