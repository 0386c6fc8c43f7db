// Code page 437 and Unicode: the glyph each byte shows on a PC screen.
#pragma once
#include <stdint.h>

// 0x00 shows as a blank; 0x01-0x1F and 0x7F as their PC glyphs, never as controls.
char32_t cp437_to_unicode(uint8_t code);
// The byte whose glyph is the character, or -1 when code page 437 has none.
int unicode_to_cp437(char32_t character);
// Appends the UTF-8 form of a character to out (at most 4 bytes); returns the count.
int utf8_encode(char32_t character, char* out);
