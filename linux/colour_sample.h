// Small samples of attribute bytes in their colours, for --show on a colour
// terminal: the look the interactive screen gives an attribute
// (attribute_style), sent as the terminal host sends it (pen).
#pragma once
#include <stdint.h>

#include <string>

#include "platform/terminal/render/caps.h"
#include "shell/settings_show.h"

struct SampleTerminal {
    bool colour;  // false: no samples at all, plain text
    TerminalCaps caps;
};

// Colour only when standard output is a terminal whose terminfo entry the
// terminal host can draw with in colour, and NO_COLOR is unset or empty.
SampleTerminal sample_terminal();

// ATTRIBUTE_SAMPLE in the attribute's look, then the plain look again; "" without
// colour. A monochrome set is drawn as a monochrome display shows it.
std::string attribute_sample(const SampleTerminal& terminal, uint8_t attribute, bool monochrome_set);

// The samples --show draws on this standard output: attribute_sample on the
// terminal sample_terminal finds, or none.
AttributeSample colour_samples();
