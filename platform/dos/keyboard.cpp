// Keyboard BIOS, INT 16h.
#include "platform/keyboard.h"
#include "platform/dos/int_call.h"

// 01h clears the zero flag when a keystroke is waiting.
bool bios_key_waiting() { return (int_service(0x16, 0x0100)->eflags & FLAG_ZERO) == 0; }

KeyCode bios_read_key() { return static_cast<KeyCode>(int_service(0x16, 0x0000)->eax); }
