// Keyboard BIOS, INT 16h.
#include "platform/keyboard.h"
#include "platform/dos/int_call.h"

namespace {
enum : uint8_t { KEYBOARD_BIOS = 0x16 };
}  // namespace

// 01h clears the zero flag when a keystroke is waiting.
bool bios_key_waiting() {
    service_regs()->ah = 0x01;
    return (int_service(KEYBOARD_BIOS)->eflags & FLAG_ZERO) == 0;
}

// 00h: AH the scan code, AL the character.
KeyCode bios_read_key() {
    service_regs()->ah = 0x00;
    return int_service(KEYBOARD_BIOS)->ax;
}
