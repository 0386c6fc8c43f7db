// The three writers into video memory, clipped at the end of the screen.
#pragma once
#include <stdint.h>

void put_char(uint8_t character);
// Returns the source position just past the terminating NUL.
const uint8_t* put_string(const uint8_t* text);
inline const char* put_string(const char* text) {
    return reinterpret_cast<const char*>(put_string(reinterpret_cast<const uint8_t*>(text)));
}
void put_char_run(uint8_t character, uint16_t count);
