/*
 * Decides whether standard output gets colour, then renders attribute bytes as styled text. The
 * result of sample_terminal carries that decision: while its colour is false, attribute_sample
 * yields an empty string.
 */
#include "linux/colour_sample.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/mirror/attribute_style.h"
#include "platform/terminal/render/pen.h"

SampleTerminal sample_terminal() {
    SampleTerminal t = {};
    const char* no_colour = std::getenv("NO_COLOR");
    if ((no_colour != nullptr && no_colour[0] != 0) || isatty(STDOUT_FILENO) != 1) return t;
    if (caps_load(nullptr, &t.caps) != CAPS_OK) return t;
    t.colour = t.caps.depth != COLOURS_NONE;
    return t;
}

std::string attribute_sample(const SampleTerminal& t, uint8_t attribute, bool monochrome_set) {
    if (!t.colour) return "";
    const ColourDepth depth = monochrome_set ? COLOURS_NONE : t.caps.depth;
    const CellStyle style = attribute_style(attribute, depth);
    // A hidden style prints spaces instead, one for each character of the sample without its NUL.
    return styled_text(style.hidden ? std::string(sizeof ATTRIBUTE_SAMPLE - 1, ' ') : ATTRIBUTE_SAMPLE, style,
                       t.caps, depth);
}

AttributeSample colour_samples() {
    const SampleTerminal terminal = sample_terminal();
    if (!terminal.colour) return nullptr;
    // Captured by value, since the callable outlives this function's local.
    return [terminal](uint8_t attribute, bool monochrome_set) {
        return attribute_sample(terminal, attribute, monochrome_set);
    };
}
