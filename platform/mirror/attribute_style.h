// How a PC attribute byte looks on a terminal with a given colour range.
#pragma once
#include <stdint.h>

enum ColourDepth : uint8_t {
    COLOURS_NONE,  // attributes, no colours: shown as a monochrome display shows them
    COLOURS_8,     // bright foregrounds become bold
    COLOURS_16,
};

// Colours are terminal (ANSI) numbers: 0 black, 1 red, 2 green, 3 yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white, 8-15 their bright forms.
struct CellStyle {
    uint8_t foreground;
    uint8_t background;
    bool bold;
    bool dim;
    bool blink;
    bool underline;
    bool reverse;
    bool hidden;  // the glyph must not show: draw a blank
};

CellStyle attribute_style(uint8_t attribute, ColourDepth depth);
