// Ending the process (INT 21h 4Ch) and console output to handle 1 (40h).
// Implements platform/process.h as DOS has it; pretends nothing.
#include "platform/process.h"
#include "platform/dos/int_call.h"

namespace {

enum : uint8_t { DOS = 0x21, STANDARD_OUTPUT = 1 };

// 40h: BX the handle, CX the count, DS:DX the bytes. 0 bytes would cut a file.
void write_stdout(const char* bytes, uint16_t count) {
    if (count == 0) return;
    IntRegs* regs = service_regs();
    regs->ah = 0x40;
    regs->bx = STANDARD_OUTPUT;
    regs->cx = count;
    regs->dx = near_offset(bytes);
    int_service(DOS);
}

}  // namespace

// 4Ch: AL the exit code.
void process_exit(uint8_t code) {
    IntRegs* regs = service_regs();
    regs->ah = 0x4C;
    regs->al = code;
    int_service(DOS);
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
