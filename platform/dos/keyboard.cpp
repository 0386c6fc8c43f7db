// Keyboard BIOS, INT 16h, on the real machine. Implements platform/
// keyboard.h through the BIOS itself. Pretends nothing, but the order with
// the mouse is the machine's: the BIOS buffer and the driver's counts are
// apart, so a key and a press made between two checks come key first.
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
