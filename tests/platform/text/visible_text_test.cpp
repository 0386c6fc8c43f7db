// Console text bound for a terminal: control bytes escaped, characters kept.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/visible_text.h"

namespace {

TEST(VisibleText, ControlBytesAreEscapedAndCharactersKept) {
    struct Row {
        const char* text;
        const char* shown;
    } rows[] = {
        {"/X", "/X"},
        {"/XC:\\TOOLS\\%s", "/XC:\\TOOLS\\%s"},
        {"\n", "\n"},
        {"/X\n", "/X\n"},
        {"/X\x1b[2J\x1b]0;title\x07", "/X\\x1B[2J\\x1B]0;title\\x07"},
        {"a\nb", "a\\x0Ab"},
        {"\r\t\x7f", "\\x0D\\x09\\x7F"},
        {"\n\n", "\\x0A\n"},
        {"caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x94\x80 \xf0\x9f\x98\x80"},
        {"\xc2\x9b"
         "31m",
         "\\xC2\\x9B31m"},  // CSI as a UTF-8 C1 code
        {"\x9b"
         "31m",
         "\\x9B31m"},                                  // CSI as an 8-bit terminal takes it
        {"\xc2\xa0", "\xc2\xa0"},                      // no-break space, past the C1 block
        {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xe2\x94", "\\xE2\\x94"},                    // cut off at the end
        {"\x82", "\\x82"},                             // a code page 437 byte on its own
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(visible_text(row.text), row.shown);
    }
}

}  // namespace
