#include "platform/text/visible_text.h"

#include "platform/common/cp437.h"
#include "platform/common/hex_escape.h"

namespace {

// Length of the well-formed UTF-8 character at text that is no C1 control, or 0.
size_t sequence_length(const unsigned char* text) {
    size_t count = 1;  // text[0] is no NUL; nothing past a NUL is read
    while (count < 4 && text[count] != 0) ++count;
    char32_t code;
    int length = utf8_decode(text, count, &code);
    if (length == 0 || (code >= 0x80 && code <= 0x9F)) return 0;
    return static_cast<size_t>(length);
}

void append_escaped(std::string* out, unsigned char byte) {
    char escape[HEX_ESCAPE_SIZE];
    hex_escape(byte, escape);
    out->append(escape, sizeof escape);
}

}  // namespace

std::string visible_text(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    std::string out;
    while (*p != 0) {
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
            append_escaped(&out, *p++);
        }
    }
    return out;
}
