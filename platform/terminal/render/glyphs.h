// Code page 437 glyphs as the terminal is sent them: UTF-8, or where the
// locale's character set is another one, what that set and the terminal's
// line-drawing set have, so that nothing shows as the wrong characters.
#pragma once
#include <stdint.h>

#include <string>

#include "platform/terminal/render/caps.h"
#include "platform/terminal/render/pen.h"

// How glyphs are sent: as UTF-8, or through the table of what the locale's
// own character set and the terminal's line-drawing set have.
enum GlyphCharset : uint8_t { CHARSET_UTF8, CHARSET_TABLE };

// One code page 437 glyph as a terminal without UTF-8 is sent it.
struct GlyphForm {
    char bytes[4];
    uint8_t length;
    bool line_set;  // a character of the line-drawing set, sent between smacs and rmacs
};

struct GlyphTable {
    GlyphCharset charset = CHARSET_UTF8;
    GlyphForm forms[256] = {};  // with CHARSET_TABLE
};

// Writes the locale's form of a character to out (room for 4 bytes) and
// returns its length; 0 when the locale has none.
using LocaleEncoder = int (*)(char32_t character, char* out);

// The glyphs of a UTF-8 locale.
inline GlyphTable utf8_glyphs() { return GlyphTable{}; }
// The table for a locale without UTF-8: each glyph as the locale has it
// where that is one printable byte, else from the terminal's line-drawing
// set where it has one like it, else as an ASCII character that reads alike.
GlyphTable table_glyphs(const TerminalCaps& caps, LocaleEncoder encode);

// Appends a glyph, switching the line-drawing set on or off first as it needs.
void append_glyph(uint8_t code, const GlyphTable& glyphs, const TerminalCaps& caps, Pen* pen, std::string* out);
// Switches the line-drawing set off wherever it may be on.
void end_line_set(Pen* pen, const GlyphTable& glyphs, const TerminalCaps& caps, std::string* out);
