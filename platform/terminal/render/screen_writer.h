// Turns the video page into the bytes that make a terminal show it: the
// cells that changed since the terminal was last sent the page, or all of
// them after a clear, with the shortest moves and colour changes the
// terminal's entry allows. The result goes out in one write.
#pragma once
#include <string>

#include "platform/terminal/render/cursor_moves.h"
#include "platform/terminal/render/caps.h"
#include "platform/terminal/render/glyphs.h"
#include "platform/terminal/render/pen.h"
#include "platform/terminal/render/shown_screen.h"

// The terminal as the bytes sent so far have left it.
struct TerminalState {
    Pen pen;
    CursorSpot cursor;
    int cursor_shown;   // -1 not known yet, 0 hidden, 1 shown
    int rows, columns;  // the size it reports, any size at all
};

inline TerminalState unknown_terminal(int rows, int columns) {
    return TerminalState{unknown_pen(), CursorSpot{false, 0, 0}, -1, rows, columns};
}

struct CursorWish {
    bool visible;
    int row, column;  // 0-based
};

// Appends what brings the terminal to the wanted screen and the cursor to
// the wish: everything after a clear when the screen is stale, the changed
// cells otherwise, never more than fits. Marks what it sends as sent.
void write_screen_update(ShownScreen* screen, const CursorWish& cursor, const TerminalCaps& caps,
                         const GlyphTable& glyphs, TerminalState* terminal, std::string* out);
