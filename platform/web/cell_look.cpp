// How the page draws a cell, by the rules every mirroring host shows cells by:
// an attribute byte's colours (or, in mode 7, a monochrome display's
// underline, reverse and hidden text), and how the lines, blocks and shades
// are drawn.
#include "platform/mirror/attribute_style.h"
#include "platform/web/page.h"

namespace {

enum : uint32_t {
    LOOK_BLINK = 1u << 8,
    LOOK_UNDERLINE = 1u << 9,
    LOOK_REVERSE = 1u << 10,
    LOOK_HIDDEN = 1u << 11,
    LOOK_BOLD = 1u << 12,
};

// Code page 437's shades, box lines and blocks, which the page draws
// itself so that they fill their cell in any font: the weight of each arm
// (0 none, 1 single, 2 double) up, down, left and right, two bits each, or
// a block or shade in bits 8 to 11.
enum : uint8_t { FIRST_DRAWN = 0xB0, LAST_DRAWN = 0xDF };
enum : uint16_t {
    BLOCK_FULL = 1 << 8,
    BLOCK_LOWER = 2 << 8,
    BLOCK_LEFT = 3 << 8,
    BLOCK_RIGHT = 4 << 8,
    BLOCK_UPPER = 5 << 8,
    SHADE_LIGHT = 6 << 8,
    SHADE_MEDIUM = 7 << 8,
    SHADE_DARK = 8 << 8,
};
constexpr uint16_t arms(int up, int down, int left, int right) {
    return static_cast<uint16_t>(up | down << 2 | left << 4 | right << 6);
}
// clang-format off
constexpr uint16_t drawn[LAST_DRAWN - FIRST_DRAWN + 1] = {
    SHADE_LIGHT, SHADE_MEDIUM, SHADE_DARK,                                   // B0 to B2
    arms(1, 1, 0, 0), arms(1, 1, 1, 0), arms(1, 1, 2, 0), arms(2, 2, 1, 0),  // B3 to B6
    arms(0, 2, 1, 0), arms(0, 1, 2, 0), arms(2, 2, 2, 0), arms(2, 2, 0, 0),  // B7 to BA
    arms(0, 2, 2, 0), arms(2, 0, 2, 0), arms(2, 0, 1, 0), arms(1, 0, 2, 0),  // BB to BE
    arms(0, 1, 1, 0), arms(1, 0, 0, 1), arms(1, 0, 1, 1), arms(0, 1, 1, 1),  // BF to C2
    arms(1, 1, 0, 1), arms(0, 0, 1, 1), arms(1, 1, 1, 1), arms(1, 1, 0, 2),  // C3 to C6
    arms(2, 2, 0, 1), arms(2, 0, 0, 2), arms(0, 2, 0, 2), arms(2, 0, 2, 2),  // C7 to CA
    arms(0, 2, 2, 2), arms(2, 2, 0, 2), arms(0, 0, 2, 2), arms(2, 2, 2, 2),  // CB to CE
    arms(1, 0, 2, 2), arms(2, 0, 1, 1), arms(0, 1, 2, 2), arms(0, 2, 1, 1),  // CF to D2
    arms(2, 0, 0, 1), arms(1, 0, 0, 2), arms(0, 1, 0, 2), arms(0, 2, 0, 1),  // D3 to D6
    arms(2, 2, 1, 1), arms(1, 1, 2, 2), arms(1, 0, 1, 0), arms(0, 1, 0, 1),  // D7 to DA
    BLOCK_FULL, BLOCK_LOWER, BLOCK_LEFT, BLOCK_RIGHT, BLOCK_UPPER,           // DB to DF
};
// clang-format on

}  // namespace

extern "C" {
// Foreground in bits 0-3 and background in bits 4-7 (ANSI numbers, 8-15
// the bright ones), then the LOOK_ bits.
PELKO_PAGE_EXPORT(cell_look) uint32_t cell_look(uint32_t attribute, uint32_t monochrome) {
    const CellStyle s =
        attribute_style(static_cast<uint8_t>(attribute), monochrome ? COLOURS_NONE : COLOURS_16);
    return (s.foreground & 15u) | (s.background & 15u) << 4 | (s.blink ? LOOK_BLINK : 0) |
           (s.underline ? LOOK_UNDERLINE : 0) | (s.reverse ? LOOK_REVERSE : 0) |
           (s.hidden ? LOOK_HIDDEN : 0) | (s.bold ? LOOK_BOLD : 0);
}
PELKO_PAGE_EXPORT(glyph_drawing) uint32_t glyph_drawing(uint32_t code) {
    return code >= FIRST_DRAWN && code <= LAST_DRAWN ? drawn[code - FIRST_DRAWN] : 0;
}
}
