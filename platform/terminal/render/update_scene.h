// One screen update as the writer and its choices see it: the screen to
// bring the terminal to, the terminal's entry and glyphs, the terminal as
// the bytes so far leave it, and the bytes of the update.
#pragma once
#include <stddef.h>

#include <string>

#include "platform/terminal/render/caps.h"
#include "platform/terminal/render/cursor_moves.h"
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

struct UpdateScene {
    ShownScreen* screen;
    const TerminalCaps& caps;
    const GlyphTable& glyphs;
    TerminalState* terminal;
    std::string* out;
    bool repaint = false;  // the terminal shows none of the screen
    bool cleared = false;  // the repaint began with a clear, in clear_style
    CellStyle clear_style{};
};

inline size_t cell_at(int row, int column) { return static_cast<size_t>(row) * SCREEN_COLUMNS + column; }

// A cell's style as this terminal shows it, wanted or as sent.
CellStyle wanted_style(const UpdateScene& scene, size_t cell);
CellStyle sent_style(const UpdateScene& scene, size_t cell);
// A cell that shows nothing but what fills it.
bool blank_cell(uint8_t character, const CellStyle& style);
bool wanted_blank(const UpdateScene& scene, size_t cell);
// Whether two blanks look alike: by reverse, underline and what fills them.
bool blanks_alike(const CellStyle& a, const CellStyle& b, ColourDepth depth);
// Erasing gives blanks in the current background and no attributes
// (where the terminal erases in the current background at all).
bool erasable(const TerminalCaps& caps, const CellStyle& style);
bool erased_look(const TerminalCaps& caps, const CellStyle& style, const CellStyle& erased_with);
// Whether the terminal's copy of a cell does not look like the wanted one yet.
bool needs_drawing(const UpdateScene& scene, size_t cell);
// Writing the last cell of a terminal that wraps at once would scroll it.
bool would_scroll(const UpdateScene& scene, int row, int column);
// Appends a cell's glyph, a blank as the space it looks like.
void append_cell_glyph(const UpdateScene& scene, size_t cell, const CellStyle& style, Pen* pen, std::string* out);
