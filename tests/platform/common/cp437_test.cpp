#include "platform/common/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string utf8(char32_t c) {
    char out[4];
    return std::string(out, static_cast<size_t>(utf8_encode(c, out)));
}

TEST(Cp437, KnownGlyphsBothWays) {
    struct {
        uint8_t code;
        char32_t glyph;
        const char* utf8;
    } cases[] = {
        {0x01, U'☺', "\xe2\x98\xba"}, {0x07, U'•', "\xe2\x80\xa2"}, {0x0D, U'♪', "\xe2\x99\xaa"},
        {0x18, U'↑', "\xe2\x86\x91"}, {0x19, U'↓', "\xe2\x86\x93"}, {0x41, U'A', "A"},
        {0x7F, U'⌂', "\xe2\x8c\x82"}, {0x82, U'é', "\xc3\xa9"},     {0x9C, U'£', "\xc2\xa3"},
        {0xB0, U'░', "\xe2\x96\x91"}, {0xC9, U'╔', "\xe2\x95\x94"}, {0xCD, U'═', "\xe2\x95\x90"},
        {0xDB, U'█', "\xe2\x96\x88"}, {0xE1, U'ß', "\xc3\x9f"},     {0xFF, U'\u00A0', "\xc2\xa0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp437_to_unicode(c.code), c.glyph) << int(c.code);
        EXPECT_EQ(unicode_to_cp437(c.glyph), c.code) << int(c.code);
        EXPECT_EQ(utf8(c.glyph), c.utf8) << int(c.code);
    }
}

TEST(Cp437, EveryByteRoundTripsAndNoneIsAControlCharacter) {
    EXPECT_EQ(cp437_to_unicode(0x00), U' ');
    for (int code = 0; code < 256; ++code) {
        char32_t glyph = cp437_to_unicode(static_cast<uint8_t>(code));
        EXPECT_GE(glyph, U' ') << code;
        EXPECT_NE(glyph, U'\x7f') << code;
        EXPECT_FALSE(glyph >= 0x80 && glyph < 0xA0) << code;
        if (code != 0) {
            EXPECT_EQ(unicode_to_cp437(glyph), code) << code;
        }
    }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoCode) {
    for (char32_t c : {U'\0', U'\x1b', U'€', U'\u0085', U'ő', U'\U0001F600', U'\u2028'})
        EXPECT_EQ(unicode_to_cp437(c), -1) << static_cast<uint32_t>(c);
}

TEST(Cp437, Utf8EncodesEveryLength) {
    EXPECT_EQ(utf8(U'\x7f'), "\x7f");
    EXPECT_EQ(utf8(U'\u07FF'), "\xdf\xbf");
    EXPECT_EQ(utf8(U'\uFFFF'), "\xef\xbf\xbf");
    EXPECT_EQ(utf8(U'\U0001F600'), "\xf0\x9f\x98\x80");
}

// Command-line text is decoded with this: only well-formed UTF-8 counts.
TEST(Cp437, Utf8DecodeTakesOnlyWellFormedCharacters) {
    struct {
        const char* bytes;
        size_t count;
        int length;
        char32_t character;
    } cases[] = {
        {"A", 1, 1, U'A'},
        {"\xc3\xa9", 2, 2, U'é'},
        {"\xe2\x82\xac", 3, 3, U'€'},
        {"\xf0\x9f\x98\x80", 4, 4, U'\U0001F600'},
        {"\xc3\xa9", 1, 0, 0},  // cut short by the count
        {"\xc3", 1, 0, 0},      // cut short by the text
        {"\xc3"
         "A",
         2, 0, 0},                      // no continuation
        {"\x80", 1, 0, 0},              // a continuation alone
        {"\xc0\xaf", 2, 0, 0},          // overlong
        {"\xe0\x80\xaf", 3, 0, 0},      // overlong
        {"\xed\xa0\x80", 3, 0, 0},      // a surrogate
        {"\xf4\x90\x80\x80", 4, 0, 0},  // past U+10FFFF
        {"\xff", 1, 0, 0},
    };
    for (const auto& c : cases) {
        char32_t decoded = 0;
        const int length = utf8_decode(reinterpret_cast<const uint8_t*>(c.bytes), c.count, &decoded);
        EXPECT_EQ(length, c.length) << c.bytes;
        if (length > 0) {
            EXPECT_EQ(decoded, c.character) << c.bytes;
        }
    }
}

// A reader of a byte stream waits only for a character that more bytes
// could complete; anything that cannot become one is malformed at once.
TEST(Cp437, Utf8NeedsMore) {
    struct {
        const char* bytes;
        size_t count;
        bool wait;
    } cases[] = {
        {"\xc3", 1, true},
        {"\xe2\x82", 2, true},
        {"\xf0\x9f\x98", 3, true},
        {"\xe0\x80", 2, true},   // overlong, but only the last byte tells
        {"\xc3\xa9", 2, false},  // whole
        {"\xe2"
         "A",
         2, false},  // a stray byte after the lead
        {"\x80", 1, false},
        {"\xc1", 1, false},
        {"\xf5", 1, false},
        {"A", 1, false},
        {"", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8_needs_more(reinterpret_cast<const uint8_t*>(c.bytes), c.count), c.wait) << c.bytes;
}

// Text stores printable ASCII and the code page's other glyphs; controls
// and the glyphs of the control codes are no text.
TEST(Cp437, TextCodes) {
    struct {
        char32_t character;
        int code;
    } cases[] = {
        {U'A', 0x41},      {U' ', 0x20}, {U'~', 0x7E},  {U'é', 0x82},    {U'█', 0xDB},
        {U'\u00A0', 0xFF}, {U'\t', -1},  {U'\x7f', -1}, {U'\x1b', -1},   {U'☺', -1},
        {U'♪', -1},        {U'⌂', 0x7F}, {U'€', -1},    {U'\u0085', -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_to_cp437(c.character), c.code) << static_cast<uint32_t>(c.character);
}

}  // namespace
