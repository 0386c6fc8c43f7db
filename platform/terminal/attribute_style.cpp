#include "platform/terminal/attribute_style.h"

namespace {

// PC colour order is black, blue, green, cyan, red, magenta, brown, grey.
const uint8_t ansi_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

CellStyle monochrome(uint8_t attribute) {
    CellStyle s = {};
    uint8_t colours = attribute & 0x77;
    s.blink = attribute & 0x80;
    s.bold = attribute & 0x08;
    // As on a monochrome adapter: 0x00 hides, 0x01 underlines, a background reverses.
    s.hidden = colours == 0x00;
    s.underline = colours == 0x01;
    s.reverse = (attribute & 0x70) != 0;
    return s;
}

}  // namespace

int colour_pairs_needed(ColourDepth depth) {
    if (depth == COLOURS_16) return 16 * 8;
    if (depth == COLOURS_8) return 8 * 8 - 1;  // black on black borrows another pair
    return 0;
}

void pair_colours(int pair, ColourDepth depth, uint8_t* foreground, uint8_t* background) {
    int foregrounds = depth == COLOURS_16 ? 16 : 8;
    int index = depth == COLOURS_16 ? pair - 1 : pair;
    *foreground = static_cast<uint8_t>(index % foregrounds);
    *background = static_cast<uint8_t>(index / foregrounds % 8);
}

CellStyle attribute_style(uint8_t attribute, ColourDepth depth) {
    if (depth == COLOURS_NONE) return monochrome(attribute);
    CellStyle s = {};
    uint8_t bright = attribute & 0x08;
    s.blink = attribute & 0x80;
    s.background = ansi_of_pc[(attribute >> 4) & 7];
    s.foreground = static_cast<uint8_t>(ansi_of_pc[attribute & 7] + (depth == COLOURS_16 && bright ? 8 : 0));
    if (depth == COLOURS_16) {
        s.pair = static_cast<uint8_t>(1 + s.background * 16 + s.foreground);
        return s;
    }
    s.bold = bright;
    if (s.foreground == 0 && s.background == 0) {
        // Pair 0 is the terminal's own colours, so black on black is drawn in
        // grey on black: a blank, or dimmed for the bright (dark grey) form.
        s.foreground = 7;
        s.hidden = !bright;
        s.dim = bright;
        s.bold = false;
    }
    s.pair = static_cast<uint8_t>(s.background * 8 + s.foreground);
    return s;
}
