// Code page 437 and Unicode: the glyph each byte shows on a PC screen.
#pragma once
#include <stddef.h>
#include <stdint.h>

// 0x00 shows as a blank; 0x01-0x1F and 0x7F as their PC glyphs, never as controls.
char32_t cp437_to_unicode(uint8_t code);
// The byte whose glyph is the character, or -1 when code page 437 has none.
int unicode_to_cp437(char32_t character);
// Appends the UTF-8 form of a character to out (at most 4 bytes); returns the count.
int utf8_encode(char32_t character, char* out);
// The well-formed UTF-8 character that begins text (at most count bytes):
// its length, or 0 for an overlong form, a surrogate, a value past U+10FFFF,
// a stray or missing continuation byte.
int utf8_decode(const uint8_t* text, size_t count, char32_t* character);
// Whether the bytes are the start of a character that more bytes could
// complete: a lead byte and only continuation bytes, fewer than it needs.
bool utf8_needs_more(const uint8_t* text, size_t count);

// The code a character of typed or given text is stored as, or -1 when it
// has none: printable ASCII as itself, any other character as the code whose
// glyph it is. Controls are keys, not text, and the glyphs of 01h-1Fh count
// as no code: the program would take those codes for control keys. The
// glyph of 7Fh is text, as the field editor takes that code.
int text_to_cp437(char32_t character);
