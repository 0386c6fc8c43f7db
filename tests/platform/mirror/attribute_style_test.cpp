#include "platform/mirror/attribute_style.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    uint8_t attribute;
    ColourDepth depth;
    uint8_t foreground, background;
    bool bold, dim, blink, underline, reverse, hidden;
};

TEST(AttributeStyle, PcAttributesAsTerminalColours) {
    const Case cases[] = {
        // 16 colours: bright foregrounds are colours 8-15, bit 7 blinks.
        {0x07, COLOURS_16, 7, 0, false, false, false, false, false, false},
        {0x0E, COLOURS_16, 11, 0, false, false, false, false, false, false},
        {0x1E, COLOURS_16, 11, 4, false, false, false, false, false, false},
        {0x4F, COLOURS_16, 15, 1, false, false, false, false, false, false},
        {0x70, COLOURS_16, 0, 7, false, false, false, false, false, false},
        {0x8E, COLOURS_16, 11, 0, false, false, true, false, false, false},
        {0x03, COLOURS_16, 6, 0, false, false, false, false, false, false},
        {0x65, COLOURS_16, 5, 3, false, false, false, false, false, false},
        {0x08, COLOURS_16, 8, 0, false, false, false, false, false, false},
        // 8 colours: bright as bold; black on black has no pair of its own.
        {0x0E, COLOURS_8, 3, 0, true, false, false, false, false, false},
        {0x1F, COLOURS_8, 7, 4, true, false, false, false, false, false},
        {0x70, COLOURS_8, 0, 7, false, false, false, false, false, false},
        {0xF0, COLOURS_8, 0, 7, false, false, true, false, false, false},
        {0x00, COLOURS_8, 7, 0, false, false, false, false, false, true},
        {0x08, COLOURS_8, 7, 0, false, true, false, false, false, false},
        // No colours: as a monochrome display shows the attribute.
        {0x07, COLOURS_NONE, 0, 0, false, false, false, false, false, false},
        {0x0F, COLOURS_NONE, 0, 0, true, false, false, false, false, false},
        {0x70, COLOURS_NONE, 0, 0, false, false, false, false, true, false},
        {0x01, COLOURS_NONE, 0, 0, false, false, false, true, false, false},
        {0x00, COLOURS_NONE, 0, 0, false, false, false, false, false, true},
        {0x8F, COLOURS_NONE, 0, 0, true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        CellStyle s = attribute_style(c.attribute, c.depth);
        SCOPED_TRACE(testing::Message()
                     << "attribute " << std::hex << int(c.attribute) << " depth " << int(c.depth));
        if (c.depth != COLOURS_NONE) {
            EXPECT_EQ(s.foreground, c.foreground);
            EXPECT_EQ(s.background, c.background);
        }
        EXPECT_EQ(s.bold, c.bold);
        EXPECT_EQ(s.dim, c.dim);
        EXPECT_EQ(s.blink, c.blink);
        EXPECT_EQ(s.underline, c.underline);
        EXPECT_EQ(s.reverse, c.reverse);
        EXPECT_EQ(s.hidden, c.hidden);
    }
}

}  // namespace
