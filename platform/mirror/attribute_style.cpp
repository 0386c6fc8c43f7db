#include "platform/mirror/attribute_style.h"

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

CellStyle attribute_style(uint8_t attribute, ColourDepth depth) {
    if (depth == COLOURS_NONE) return monochrome(attribute);
    CellStyle s = {};
    uint8_t bright = attribute & 0x08;
    s.blink = attribute & 0x80;
    s.background = ansi_of_pc[(attribute >> 4) & 7];
    s.foreground = static_cast<uint8_t>(ansi_of_pc[attribute & 7] + (depth == COLOURS_16 && bright ? 8 : 0));
    if (depth == COLOURS_16) return s;
    s.bold = bright;
    if (s.foreground == 0 && s.background == 0) {
        // Black on black shows nothing, so it is drawn as a blank; its bright
        // form (dark grey) as dimmed grey, which every terminal shows, where
        // bold black may stay black.
        s.foreground = 7;
        s.hidden = !bright;
        s.dim = bright;
        s.bold = false;
    }
    return s;
}
