// Code page 437 glyphs as the terminal is sent them: UTF-8, or where the
// locale's character set is another one, what that set and the terminal's
// line-drawing set have, so that nothing shows as the wrong characters.
#pragma once
#include <stdint.h>

#include <string>

#include "platform/terminal/render/caps.h"
#include "platform/terminal/render/pen.h"

// Writes the locale's form of a character to out (room for 4 bytes) and
// returns its length; 0 when the locale has none.
using LocaleEncoder = int (*)(char32_t character, char* out);

// Sends glyphs through caps->glyphs from now on: each as the locale has it
// where that is one printable byte, else from the terminal's line-drawing
// set where it has one like it, else as an ASCII character that reads alike.
void glyphs_use_table(TerminalCaps* caps, LocaleEncoder encode);

// Appends a glyph, switching the line-drawing set on or off first as it needs.
void append_glyph(uint8_t code, const TerminalCaps& caps, Pen* pen, std::string* out);
// Switches the line-drawing set off wherever it may be on.
void end_line_set(Pen* pen, const TerminalCaps& caps, std::string* out);
