// How a byte that must not reach a terminal as itself is written: \xHH.
#pragma once
#include <stdint.h>

enum : uint8_t { HEX_ESCAPE_SIZE = 4 };  // "\xHH", no NUL

// Writes the four characters of the byte's escape to out.
inline void hex_escape(uint8_t byte, char* out) {
    const char digits[] = "0123456789ABCDEF";
    out[0] = '\\';
    out[1] = 'x';
    out[2] = digits[byte >> 4];
    out[3] = digits[byte & 0x0F];
}
