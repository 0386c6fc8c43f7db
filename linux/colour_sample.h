// Small samples of attribute bytes in their colours, for --show on a colour
// terminal: the look the interactive screen gives an attribute
// (attribute_style), sent as the terminal host sends it (pen).
#pragma once
#include <stdint.h>

#include <string>

#include "platform/terminal/render/caps.h"

// The text of a sample: letters that no hexadecimal byte has, so that a
// line of --show copied from the terminal reads back as the bytes alone.
inline constexpr char ATTRIBUTE_SAMPLE[] = "Xx";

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
