// Ending the process (INT 21h 4Ch) and console output to handle 1 (40h).
#include "platform/process.h"
#include "platform/dos/int_call.h"

namespace {

void write_stdout(const char* bytes, uint16_t count) {
    if (count != 0) int_service(0x21, 0x4000, 1, count, near_offset(bytes));  // 0 bytes would cut a file
}

}  // namespace

void process_exit(uint8_t code) {
    int_service(0x21, 0x4C00u | code);
    for (;;) {
    }
}

// A line ends in CR LF on DOS, as formatted output writes it.
void console_write(const char* text) {
    const char* run = text;
    for (;; ++text) {
        if (*text != '\n' && *text != 0) continue;
        write_stdout(run, static_cast<uint16_t>(text - run));
        if (*text == 0) return;
        write_stdout("\r\n", 2);
        run = text + 1;
    }
}
