// Keyboard BIOS (INT 16h).
#pragma once
#include <stdint.h>

// 01h: is a keystroke waiting? Nothing is taken out.
bool bios_key_waiting();
// 00h: take the oldest keystroke; scan code high byte, character low byte.
uint16_t bios_read_key();
