// UTF-16 and UTF-8 both ways, pairs of surrogates, and what is no character.
#include "platform/windows/wide_text.h"

#include <gtest/gtest.h>

namespace {

TEST(WideText, ConvertsBothWays) {
    const struct Row {
        std::u16string wide;
        std::string utf8;
    } rows[] = {
        {u"", ""},
        {u"/HC:\\PELKO", "/HC:\\PELKO"},
        {u"caf\u00E9", "caf\xC3\xA9"},
        {u"\u2122", "\xE2\x84\xA2"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(utf8_from_utf16(row.wide), row.utf8);
        EXPECT_EQ(utf16_from_utf8(row.utf8), row.wide);
    }
}

// A lone surrogate is U+FFFD, which code page 437 lacks, so the argument
// is refused where it would be stored rather than shortened.
TEST(WideText, WhatIsNoCharacterBecomesTheReplacement) {
    EXPECT_EQ(utf8_from_utf16(std::u16string(u"a") + char16_t(0xD800) + u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(utf8_from_utf16(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8_from_utf16(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16_from_utf8("a\xFF"
                              "b"),
              u"a\uFFFDb");
    EXPECT_EQ(utf16_from_utf8("\xC3"), u"\uFFFD");
}

}  // namespace
