// Video BIOS (INT 10h), the text buffer at its segment, the CGA status port
// and the interrupt flag, on the real machine.
#include "platform/video.h"
#include "platform/dos/int_call.h"

namespace {
enum : uint8_t { VIDEO_BIOS = 0x10 };
}  // namespace

uint8_t bios_get_video_mode() { return static_cast<uint8_t>(int_service(VIDEO_BIOS, 0x0F00)->eax); }
void bios_set_video_mode(uint8_t mode) { int_service(VIDEO_BIOS, mode); }
void bios_select_page(uint8_t page) { int_service(VIDEO_BIOS, 0x0500u | page); }
void bios_set_cursor_shape(uint16_t shape) { int_service(VIDEO_BIOS, 0x0100, 0, shape); }
void bios_set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
    int_service(VIDEO_BIOS, 0x0200, static_cast<uint32_t>(page) << 8, 0,
                static_cast<uint32_t>(row) << 8 | column);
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
