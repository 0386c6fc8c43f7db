#include "linux/colour_sample.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/terminal/attribute_style.h"
#include "platform/terminal/terminal_pen.h"

SampleTerminal sample_terminal() {
    SampleTerminal t = {};
    const char* no_colour = std::getenv("NO_COLOR");
    if ((no_colour != nullptr && no_colour[0] != 0) || isatty(STDOUT_FILENO) != 1) return t;
    if (caps_load(nullptr, &t.caps) != CAPS_OK) return t;
    t.colour = t.caps.depth != COLOURS_NONE;
    t.monochrome = t.caps;
    t.monochrome.depth = COLOURS_NONE;
    return t;
}

std::string attribute_sample(const SampleTerminal& t, uint8_t attribute, bool monochrome_set) {
    if (!t.colour) return "";
    const TerminalCaps& caps = monochrome_set ? t.monochrome : t.caps;
    const CellStyle style = attribute_style(attribute, caps.depth);
    Pen pen = unknown_pen();
    std::string out;
    pen_set(&pen, style, caps, &out);
    out += style.hidden ? "  " : "Aa";
    pen_reset(&pen, caps, &out);
    return out;
}
