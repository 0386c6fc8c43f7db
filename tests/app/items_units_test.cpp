// The items editor's small operations: number entry text, value texts, cycles.
#include <gtest/gtest.h>

#include <cstring>

#include "app/items_editor.h"
#include "menu/cfgmenus.h"
#include "screen/number_format.h"
#include "tests/support/fresh_run.h"

namespace {

// Pins down four small functions by direct calls, with no run of the whole program. Number parsing
// and cycling go through tables of input and expected result. The last test writes into the shared
// cfgmenus, so it resets them on entry and again on exit.
TEST(ParseCount, AcceptsDigitsWithCommasAndSpacesUpTo65535) {
    struct Case {
        const char* text;
        bool accepted;
        uint16_t value;
    } cases[] = {
        {"1,000", true, 1000}, {"1000", true, 1000}, {"", true, 0},       {"65,535", true, 65535},
        {" 5 5 ", true, 55},   {",,,", true, 0},     {"000001", true, 1}, {"65536", false, 7},
        {"123456", false, 7},  {"12a", false, 7},    {"-5", false, 7},    {"99999999999", false, 7},
        {"1.000", false, 7},   {"\xB3", false, 7},
    };
    for (const Case& c : cases) {
        // The 7 is a marker: a refused text such as 65536 or 12a must leave the output alone,
        // while an accepted empty text must overwrite it with 0.
        uint16_t value = 7;
        EXPECT_EQ(parse_count(reinterpret_cast<const uint8_t*>(c.text), &value), c.accepted) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(FormatCount, GroupsByThousandsWithoutPaddingWhateverTheWidthWas) {
    number_format_reset();
    EXPECT_STREQ(format_count(55), "55");
    EXPECT_STREQ(format_count(65535), "65,535");
    EXPECT_STREQ(format_count(0), "0");
    const char* first = format_count(1000);
    EXPECT_EQ(number_format.field_width, 0);
    format_grouped(4);  // the formatter's own buffer changes, the copy does not
    EXPECT_STREQ(first, "1,000");
}

TEST(CycleValue, StepsAndStartsAgainAboveTheHighest) {
    // A value already above the highest, such as 7 with a highest of 2, goes to the lowest. 0xFE
    // with a highest of 0xFF still steps to 0xFF.
    struct Case {
        uint8_t from, lowest, highest, to;
    } cases[] = {{0, 0, 2, 1}, {2, 0, 2, 0},    {4, 0, 4, 0},
                 {7, 0, 2, 0}, {0xFF, 0, 4, 0}, {0xFE, 0, 0xFF, 0xFF}};
    for (const Case& c : cases) {
        uint8_t value = c.from;
        cycle_value(&value, c.lowest, c.highest);
        EXPECT_EQ(value, c.to) << int(c.from);
    }
}

TEST(PutValueText, WritesTheValueAndBlanksTheRestKeepingTheLength) {
    reset_menus();
    Menu* config = find_menu(&cfgmenus, "CONFIG");
    put_value_text(config, 7, VALUE_COLUMN, "TWO COLUMNS");
    const char* text = reinterpret_cast<const char*>(item_text(config, 7));
    EXPECT_EQ(std::strlen(text), 76u);
    // Characters 56 to 75 hold the value: TWO COLUMNS takes 11 of the 20 and blanks fill the other
    // 9.
    EXPECT_EQ(std::string(text + 56), "TWO COLUMNS         ");
    EXPECT_EQ(std::string(text, 19), "File Display Format");
    reset_menus();
}

}  // namespace
