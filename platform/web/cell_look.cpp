// How the page draws a cell, by the rules the terminal host shows cells by:
// an attribute byte's colours (or, in mode 7, a monochrome display's
// underline, reverse and hidden text), and which glyphs are lines and
// blocks that must fill their cell to join.
#include "platform/terminal/render/attribute_style.h"
#include "platform/web/page.h"

namespace {

enum : uint32_t {
    LOOK_BLINK = 1u << 8,
    LOOK_UNDERLINE = 1u << 9,
    LOOK_REVERSE = 1u << 10,
    LOOK_HIDDEN = 1u << 11,
    LOOK_BOLD = 1u << 12,
};

// Code page 437's shades, box lines and blocks.
enum : uint8_t { FIRST_LINE_GLYPH = 0xB0, LAST_LINE_GLYPH = 0xDF };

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
PELKO_PAGE_EXPORT(glyph_fills_cell) uint32_t glyph_fills_cell(uint32_t code) {
    return code >= FIRST_LINE_GLYPH && code <= LAST_LINE_GLYPH;
}
}
