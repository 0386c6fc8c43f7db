// Turns the screen a terminal is to show into the bytes that make it show
// it: the loop that finds the cells that changed since the terminal was
// last sent them, or all of them after a clear, drawn or erased as the
// choices of update_choices.h weigh it; a big change clears too, where
// that is shorter. The result goes out in one write.
#pragma once
#include <string>

#include "platform/mirror/cell_page.h"
#include "platform/terminal/render/update_scene.h"

// Appends what brings the terminal to the wanted screen and the cursor to
// the wish: everything after a clear when the screen is stale; otherwise
// the changed cells, or a clear and what is not blank after it, whichever
// takes fewer bytes (the changed cells on a tie); never more than fits.
// Marks what it sends as sent.
void write_screen_update(ShownScreen* screen, const CursorWish& cursor, const TerminalCaps& caps,
                         const GlyphTable& glyphs, TerminalState* terminal, std::string* out);
