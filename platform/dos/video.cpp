// Video BIOS (INT 10h), the text buffer at its segment, the CGA status port
// and the interrupt flag, on the real machine. Implements platform/video.h
// as the PC has it; pretends nothing.
#include "platform/video.h"
#include "platform/dos/int_call.h"

namespace {
enum : uint8_t { VIDEO_BIOS = 0x10 };
}  // namespace

// 0Fh: AL the mode.
uint8_t bios_get_video_mode() {
    service_regs()->ah = 0x0F;
    return int_service(VIDEO_BIOS)->al;
}

// 00h: AL the mode.
void bios_set_video_mode(uint8_t mode) {
    IntRegs* regs = service_regs();
    regs->ah = 0x00;
    regs->al = mode;
    int_service(VIDEO_BIOS);
}

// 05h: AL the page.
void bios_select_page(uint8_t page) {
    IntRegs* regs = service_regs();
    regs->ah = 0x05;
    regs->al = page;
    int_service(VIDEO_BIOS);
}

// 01h: CH the first scan line, CL the last.
void bios_set_cursor_shape(uint16_t shape) {
    IntRegs* regs = service_regs();
    regs->ah = 0x01;
    regs->cx = shape;
    int_service(VIDEO_BIOS);
}

// 02h: BH the page, DH the row, DL the column.
void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
    IntRegs* regs = service_regs();
    regs->ah = 0x02;
    regs->bh = page;
    regs->dh = row;
    regs->dl = column;
    int_service(VIDEO_BIOS);
}

// The compiler has no far pointers in C++, so the stores go through ES,
// which is put back at once: the compiler's own string copies rely on it.
void video_store(uint16_t segment, uint16_t offset, uint16_t cell) {
    asm volatile("pushw %%es\n\tmovw %w1, %%es\n\tstosw\n\tpopw %%es"
                 : "+D"(offset)
                 : "r"(segment), "a"(cell)
                 : "memory");
}

void video_fill(uint16_t segment, uint16_t offset, uint16_t cell, uint16_t count) {
    asm volatile("pushw %%es\n\tmovw %w2, %%es\n\trep stosw\n\tpopw %%es"
                 : "+D"(offset), "+c"(count)
                 : "r"(segment), "a"(cell)
                 : "memory");
}

uint8_t read_cga_status() {
    uint8_t value;
    asm volatile("inb %w1, %0" : "=a"(value) : "Nd"(static_cast<uint16_t>(CGA_STATUS_PORT)));
    return value;
}

void disable_interrupts() { asm volatile("cli" ::: "memory"); }
void enable_interrupts() { asm volatile("sti" ::: "memory"); }
