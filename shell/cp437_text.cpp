/*
 * Converts text one character at a time with Unicode in the middle: locale bytes are decoded to a
 * code point and looked up in code page 437, and record bytes take the opposite path. Going in,
 * the first failure stops the work and describe words it. Going out nothing is refused, because a
 * byte without a form becomes an escape.
 */
#include "shell/cp437_text.h"

#include <cstdio>
#include <cstring>

#include "platform/common/cp437.h"
#include "platform/common/hex_escape.h"
#include "platform/text/locale_text.h"

namespace {

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// How a refused character is named in a message: itself where it shows
// (in UTF-8, as messages are), always its code point; bytes that are no
// character of the set by their value.
std::string describe(const uint8_t* at, int length, char32_t character) {
    // Without a decoded length there is no character to name, so only the first byte is shown.
    if (length <= 0) return "the byte 0x" + hex(at[0], 2) + " (not " + locale_charset_name() + ")";
    const std::string code = "U+" + hex(static_cast<unsigned>(character), 4);
    const bool control = character < 0x20 || (character >= 0x7F && character <= 0x9F);
    if (control) return "the control character " + code;
    if (!locale_reads_utf8()) return "the character " + code;
    std::string text = "\"";
    text.append(reinterpret_cast<const char*>(at), static_cast<size_t>(length));
    return text + "\" (" + code + ")";
}

}  // namespace

bool cp437_from_locale(const char* text, size_t limit, std::string* out, std::string* refused) {
    out->clear();
    const uint8_t* at = reinterpret_cast<const uint8_t*>(text);
    size_t left = std::strlen(text);
    for (size_t characters = 0; characters < limit && left > 0; ++characters) {
        char32_t character = 0;
        const int length = locale_decode(at, left, &character);
        // Both failures fold into -1; describe later tells them apart by length.
        const int code = length > 0 ? text_to_cp437(character) : -1;
        if (code < 0) {
            *refused = describe(at, length, character);
            return false;
        }
        *out += static_cast<char>(code);
        at += length;
        left -= static_cast<size_t>(length);
    }
    return true;
}

std::string locale_from_cp437(const uint8_t* text, size_t length) {
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t code = text[i];
        if (code >= 0x20 && locale_encode(cp437_to_unicode(code), &out)) continue;
        char escape[HEX_ESCAPE_SIZE];
        hex_escape(code, escape);
        // The whole array is text: no terminating NUL is appended or expected.
        out.append(escape, sizeof escape);
    }
    return out;
}
