/*
 * Makes a text fit to show on a terminal: printable ASCII, well-formed UTF-8 and a closing newline
 * pass unchanged, other bytes become \xHH. visible_text walks the bytes once and asks
 * sequence_length how many to copy from 0x80 up; on 0 it escapes a single byte.
 */
#include "platform/posix/visible_text.h"

namespace {

// Length of the well-formed UTF-8 sequence at text, or 0. Overlong forms,
// surrogates and code points past U+10FFFF are not well formed.
size_t sequence_length(const unsigned char* text) {
    unsigned char lead = text[0];
    size_t length;
    unsigned long code;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return 0;  // a NUL stops here too
        code = code << 6 | (text[i] & 0x3F);
    }
    // Indexed by length: E0 80 80 decodes to 0, below 0x800, so it is refused as overlong.
    const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    // U+009B, sent as C2 9B, can act like ESC [ on a terminal; the 0 turns it into \xC2\x9B.
    if (code >= 0x80 && code <= 0x9F) return 0;  // C1 controls
    return length;
}

void append_escaped(std::string* out, unsigned char byte) {
    const char digits[] = "0123456789ABCDEF";
    *out += "\\x";
    *out += digits[byte >> 4];
    *out += digits[byte & 0x0F];
}

}  // namespace

std::string visible_text(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    std::string out;
    while (*p != 0) {
        // A newline before the end becomes \x0A, so the text cannot break into more lines.
        if (*p == '\n' && p[1] == 0) {
            out += '\n';
            ++p;
        } else if (*p < 0x20 || *p == 0x7F) {
            append_escaped(&out, *p++);
        } else if (*p < 0x80) {
            out += static_cast<char>(*p++);
        } else if (size_t length = sequence_length(p)) {
            out.append(reinterpret_cast<const char*>(p), length);
            p += length;
        } else {
            // Skips one byte only, so a valid character after a broken lead survives: E2 41 gives
            // \xE2, then A.
            append_escaped(&out, *p++);
        }
    }
    return out;
}
