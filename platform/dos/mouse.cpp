// The mouse driver, INT 33h, and its vector in the interrupt table, on the
// real machine. Implements platform/mouse.h through the driver itself, in
// its virtual pixels; presses and notches are the driver's counts since the
// last call, so several presses between two calls are one, at the last
// one's place. Pretends nothing.
#include "platform/mouse.h"
#include "platform/dos/int_call.h"

namespace {

enum : uint8_t { MOUSE_DRIVER = 0x33, IRET = 0xCF };

uint8_t far_byte(uint16_t segment, uint16_t offset) {
    uint8_t value;
    asm volatile("pushw %%es\n\tmovw %w1, %%es\n\tmovb %%es:(%%bx), %0\n\tpopw %%es"
                 : "=q"(value)
                 : "r"(segment), "b"(offset)
                 : "memory");
    return value;
}

uint16_t far_word(uint16_t segment, uint16_t offset) {
    return static_cast<uint16_t>(far_byte(segment, offset) | far_byte(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

IntRegs* mouse_call(uint16_t function) {
    IntRegs* regs = service_regs();
    regs->ax = function;
    return regs;
}

}  // namespace

// The vector at 0000:00CCh: 0000:0000 or an IRET where DOS 2 left no driver.
bool mouse_driver_installed() {
    const uint16_t offset = far_word(0, MOUSE_DRIVER * 4), segment = far_word(0, MOUSE_DRIVER * 4 + 2);
    if (offset == 0 && segment == 0) return false;
    return far_byte(segment, offset) != IRET;
}

bool mouse_reset() {
    mouse_call(0x0000);
    return int_service(MOUSE_DRIVER)->ax == MOUSE_DRIVER_ANSWER;
}

// 11h: AX 574Dh, CX bit 0 the wheel.
bool mouse_wheel_api() {
    mouse_call(0x0011);
    const IntRegs* regs = int_service(MOUSE_DRIVER);
    return regs->ax == MOUSE_WHEEL_API_ANSWER && (regs->cx & MOUSE_WHEEL_PRESENT) != 0;
}

void mouse_show_cursor() {
    mouse_call(0x0001);
    int_service(MOUSE_DRIVER);
}

void mouse_hide_cursor() {
    mouse_call(0x0002);
    int_service(MOUSE_DRIVER);
}

// 05h: BX the button in, the count out; CX, DX the last press; AH the wheel.
MousePresses mouse_presses(uint16_t button) {
    mouse_call(0x0005)->bx = button;
    const IntRegs* regs = int_service(MOUSE_DRIVER);
    return MousePresses{regs->bx, regs->cx, regs->dx, static_cast<int8_t>(regs->ah)};
}
