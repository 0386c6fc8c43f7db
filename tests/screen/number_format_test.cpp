/*
 * Checks the conversion of unsigned 32-bit values to text, plain in a chosen radix or in decimal
 * with commas. Settings live in the shared number_format and the text in the shared number_text
 * buffer, so each test resets the settings before it changes them. A returned pointer is good only
 * until the next conversion, which writes over the same buffer.
 */
#include <string>

#include "screen/number_format.h"
#include "screen_fixture.h"

namespace {

struct FormatCase {
    const char* name;
    bool grouped;
    uint16_t width;
    uint16_t radix;
    uint32_t value;
    std::string expected;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class NumberFormats : public ::testing::TestWithParam<FormatCase> {
  protected:
    // The settings are global, so without this a width or radix from one case would carry over
    // into the next.
    void SetUp() override { number_format_reset(); }
};

TEST_P(NumberFormats, GiveTheText) {
    const FormatCase& c = GetParam();
    number_format.field_width = c.width;
    number_format.radix = c.radix;
    const char* text = c.grouped ? format_grouped(c.value) : format_number(c.value);
    EXPECT_EQ(std::string(text), c.expected);
    // Built from the right: the text always ends just before the buffer's last byte.
    EXPECT_EQ(text + c.expected.size(), number_text + NUMBER_TEXT_SIZE - 1);
    // Grouping has to be off again after either call, or a later format_number would inherit the
    // commas.
    EXPECT_EQ(number_format.grouping, 0x00);
}

// Width 0 means neither padding nor an overflow check. Commas count towards the width: 65,535
// needs six characters, so width 5 gives five overflow characters. In radix 36 the value 35 * 36 +
// 10 is digit 35, 'Z', then digit 10, 'A'. Width 0x0103 has low byte 3, hence two spaces before
// the 7.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberFormats,
    ::testing::Values(FormatCase{"grouped_0", true, 0, 10, 0, "0"},
                      FormatCase{"grouped_999", true, 0, 10, 999, "999"},
                      FormatCase{"grouped_1000", true, 0, 10, 1000, "1,000"},
                      FormatCase{"grouped_65535", true, 0, 10, 65535, "65,535"},
                      FormatCase{"grouped_100000", true, 0, 10, 100000, "100,000"},
                      FormatCase{"grouped_largest", true, 0, 10, 0xFFFFFFFF, "4,294,967,295"},
                      FormatCase{"number_42_padded", false, 5, 10, 42, "   42"},
                      FormatCase{"number_65535_fills_exactly", false, 5, 10, 65535, "65535"},
                      FormatCase{"number_six_digits_overflow", false, 5, 10, 123456, "#####"},
                      FormatCase{"grouped_1000_fits_width_5", true, 5, 10, 1000, "1,000"},
                      FormatCase{"grouped_65535_overflows_width_5", true, 5, 10, 65535, "#####"},
                      FormatCase{"grouped_1000_overflows_width_4", true, 4, 10, 1000, "####"},
                      FormatCase{"grouped_padded_width_8", true, 8, 10, 999999, " 999,999"},
                      FormatCase{"grouped_ignores_radix", true, 0, 16, 4096, "4,096"},
                      FormatCase{"hex_255", false, 0, 16, 255, "FF"},
                      FormatCase{"radix_36", false, 0, 36, 35 * 36 + 10, "ZA"},
                      FormatCase{"binary_largest", false, 0, 2, 0xFFFFFFFF, std::string(32, '1')},
                      FormatCase{"only_the_low_byte_of_width_counts", false, 0x0103, 10, 7, "  7"},
                      // beyond the buffer's 33 cells the width is held at 33
                      FormatCase{"width_past_the_buffer", false, 40, 10, 7, std::string(32, ' ') + "7"},
                      // radix 0 or 1 could never finish; it counts as decimal
                      FormatCase{"radix_0", false, 0, 0, 123, "123"},
                      FormatCase{"radix_1", false, 0, 1, 123, "123"}),
    case_name<FormatCase>);

TEST(NumberFormat, PadAndOverflowCharactersAreSettable) {
    number_format_reset();
    number_format.pad_char = '0';
    number_format.overflow_char = '*';
    number_format.field_width = 3;
    EXPECT_STREQ(format_number(7), "007");
    // Four digits do not fit in width 3, so the whole field is filled and no digits are kept.
    EXPECT_STREQ(format_number(1234), "***");
}

TEST(NumberFormat, GroupedLeavesTheRadixAndEachCallReplacesTheLast) {
    number_format_reset();
    number_format.field_width = 0;
    number_format.radix = 16;
    // Two digits leave a group of three unfinished. If the counter were not restarted, the comma
    // in the next call would land in the wrong place.
    const char* first = format_grouped(12);  // leaves the group counter part-way
    EXPECT_STREQ(first, "12");
    EXPECT_STREQ(format_grouped(1000), "1,000");
    EXPECT_EQ(number_format.radix, 16);
    const char* hex = format_number(255);
    EXPECT_STREQ(hex, "FF");
    // "12" and "FF" are both two characters long and built from the right, so they start at the
    // same address and the old pointer reads the whole new text.
    EXPECT_STREQ(first, "FF");  // the same buffer, overwritten
}

}  // namespace
