// The screen the program leaves behind, as text for the shell's screen:
// what stays readable after the program has ended.
#pragma once
#include <string>

#include "platform/mirror/cell_page.h"
#include "platform/terminal/render/caps.h"
#include "platform/terminal/render/glyphs.h"

// Rows up to the last one with anything visible, each cut after its last
// visible cell and to the terminal's width, in the terminal's glyphs and
// colours, each ending in the plain pen; "" for a blank screen.
std::string exit_screen_text(const CellPage& page, const TerminalCaps& caps, const GlyphTable& glyphs,
                             int terminal_columns);
