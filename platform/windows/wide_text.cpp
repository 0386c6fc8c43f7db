// UTF-16 and UTF-8 by the project's own coder; no system call.
#include "platform/windows/wide_text.h"

#include <stdint.h>

#include "platform/common/cp437.h"

namespace {

enum : char32_t { REPLACEMENT = 0xFFFD };

bool high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void append_utf8(char32_t character, std::string* out) {
    // Four bytes are the longest UTF-8 form of a character.
    char bytes[4];
    out->append(bytes, static_cast<size_t>(utf8_encode(character, bytes)));
}

}  // namespace

std::string utf8_from_utf16(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate as the last unit has no partner and falls through to the replacement.
        if (high_surrogate(unit) && i + 1 < text.size() && low_surrogate(text[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            append_utf8(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00),
                        &out);
            // The low half is used up here; read again, it would add a U+FFFD of its own.
            ++i;
        } else if (high_surrogate(unit) || low_surrogate(unit)) {
            append_utf8(REPLACEMENT, &out);
        } else {
            append_utf8(unit, &out);
        }
    }
    return out;
}

std::string utf8_from_utf16(const char16_t* text) { return utf8_from_utf16(std::u16string(text)); }

std::u16string utf16_from_utf8(const std::string& text) {
    std::u16string out;
    const uint8_t* at = reinterpret_cast<const uint8_t*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        char32_t character = 0;
        int length = utf8_decode(at, left, &character);
        // Nothing decoded: one byte is replaced and passed over, so the loop always moves on and
        // decoding resumes at the next byte.
        if (length <= 0) {
            character = REPLACEMENT;
            length = 1;
        }
        // Above U+FFFF a character needs a pair: U+1F600 less 0x10000 is 0xF600, whose upper bits
        // 0x3D give D83D and lower ten bits 0x200 give DE00.
        if (character >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(character);
        }
        at += length;
        left -= static_cast<size_t>(length);
    }
    return out;
}
