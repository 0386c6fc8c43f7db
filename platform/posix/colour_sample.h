// Small samples of attribute bytes in their colours, for --show on a colour
// terminal: drawn by the rule the interactive screen uses (attribute_style)
// with the terminal's own control strings from terminfo.
#pragma once
#include <stdint.h>

#include <string>

#include "platform/terminal/attribute_style.h"

struct SampleTerminal {
    bool colour;  // false: no samples at all, plain text
    ColourDepth depth;
    std::string sgr0, bold, dim, blink, smul, rev, setaf, setab;
};

// Colour only when standard output is a terminal whose terminfo entry can set
// foreground and background colours (at least 8) and reset them, and
// NO_COLOR is unset or empty.
SampleTerminal sample_terminal();

// " Aa " in the attribute's look, then the plain look again; "" without
// colour. A monochrome set is drawn as a monochrome display shows it.
std::string attribute_sample(const SampleTerminal& terminal, uint8_t attribute, bool monochrome_set);
