#include "platform/terminal/render/glyphs.h"

#include <string.h>

#include "platform/common/cp437.h"

namespace {

// For each code: the line-drawing character (by its VT100 name, as acsc
// lists them) that looks like it, ' ' for none. Double lines become single.
// clang-format off
const char line_names[256 + 1] =
    "    `  ~        "  // 00
    "        -.+,    "  // 10: arrows
    "                "  // 20
    "                "  // 30
    "                "  // 40
    "                "  // 50
    "                "  // 60
    "                "  // 70
    "                "  // 80
    "            }   "  // 90: pound
    "                "  // A0
    "ha xuuukkuxkjjjk"  // B0: shades, lines
    "mvwtqnttmlvwtqnv"  // C0
    "vwwmmllnnjl0    "  // D0: lines, full block
    "   {            "  // E0: pi
    " gzy    f~~     "; // F0: plus-minus, >=, <=, degree, dots

// An ASCII character that reads like each code outside 20h-7Eh.
const char low_stand_ins[32 + 1] =
    " oo*****#o#oo***"  // 00
    "><|!PS-|^v><L-^v"; // 10
const char high_stand_ins[128 + 1] =
    "CueaaaaceeeiiiAA"  // 80
    "EaAooouuyOUcLYPf"  // 90
    "aiounNao?--%%!<>"  // A0
    ":%#|++++++|+++++"  // B0
    "++++-++++++++=++"  // C0
    "+++++++++++#_||-"  // D0
    "aBGpSsutFOOd8fen"  // E0
    "=+><()/~o..vn2# "; // F0
// clang-format on
const char HOUSE_STAND_IN = '^';  // 7Fh

char stand_in(uint8_t code) {
    if (code < 0x20) return low_stand_ins[code];
    if (code < 0x7F) return static_cast<char>(code);
    if (code == 0x7F) return HOUSE_STAND_IN;
    return high_stand_ins[code - 0x80];
}

// One byte that prints: no control code of either range (C0, DEL, C1),
// and no byte of a longer character, whose width may not be one cell.
bool one_printable_byte(const char* bytes, int length) {
    if (length != 1) return false;
    unsigned char b = static_cast<unsigned char>(bytes[0]);
    return (b >= 0x20 && b < 0x7F) || b >= 0xA0;
}

GlyphForm one_byte(char c, bool line_set) { return GlyphForm{{c, 0, 0, 0}, 1, line_set}; }

}  // namespace

GlyphTable table_glyphs(const TerminalCaps& caps, LocaleEncoder encode) {
    char line_chars[128] = {};  // what the terminal shows for each VT100 name
    bool line_set = !caps.smacs.empty() && !caps.rmacs.empty();
    for (size_t i = 0; line_set && i + 1 < caps.acsc.size(); i += 2) {
        unsigned char name = static_cast<unsigned char>(caps.acsc[i]);
        if (name < 0x80) line_chars[name] = caps.acsc[i + 1];
    }
    GlyphTable table;
    table.charset = CHARSET_TABLE;
    for (int code = 0; code < 256; ++code) {
        GlyphForm& form = table.forms[code];
        char32_t character = cp437_to_unicode(static_cast<uint8_t>(code));
        if (character >= 0x20 && character < 0x7F) {
            form = one_byte(static_cast<char>(character), false);
            continue;
        }
        char bytes[4];
        int length = encode(character, bytes);
        if (one_printable_byte(bytes, length)) {
            form = one_byte(bytes[0], false);
            continue;
        }
        char name = line_names[code];
        char shown = name != ' ' ? line_chars[static_cast<unsigned char>(name)] : 0;
        form = shown > 0x20 && shown < 0x7F ? one_byte(shown, true)
                                            : one_byte(stand_in(static_cast<uint8_t>(code)), false);
    }
    return table;
}

void append_glyph(uint8_t code, const GlyphTable& glyphs, const TerminalCaps& caps, Pen* pen, std::string* out) {
    switch (glyphs.charset) {
        case CHARSET_UTF8: {
            char bytes[4];
            out->append(bytes, static_cast<size_t>(utf8_encode(cp437_to_unicode(code), bytes)));
            return;
        }
        case CHARSET_TABLE: {
            const GlyphForm& form = glyphs.forms[code];
            if (form.line_set && pen->line_set != 1) {
                *out += caps.smacs;
                pen->line_set = 1;
            } else if (!form.line_set && pen->line_set != 0) {
                end_line_set(pen, glyphs, caps, out);
            }
            out->append(form.bytes, form.length);
            return;
        }
    }
}

void end_line_set(Pen* pen, const GlyphTable& glyphs, const TerminalCaps& caps, std::string* out) {
    if (glyphs.charset != CHARSET_TABLE || pen->line_set == 0) return;
    *out += caps.rmacs;
    pen->line_set = 0;
}
