// The video page mirrored into the terminal at its top-left corner; on a
// terminal smaller than the page, a view of it (render/screen_view.h).
#pragma once
#include <stdint.h>

#include <string>

#include "platform/terminal/render/caps.h"
#include "platform/terminal/render/glyphs.h"
#include "platform/terminal/render/shown_screen.h"

namespace terminal {

// After the terminal is set up: a blank page, all of it to be drawn; screen
// (the alternate screen, say) and modes (the character sets, bracketed
// paste) go out first with the first update.
void display_start(const TerminalCaps* caps, const GlyphTable* glyphs, const std::string& screen,
                   const std::string& modes);
// The page, as the program writes it.
CellPage* display_page();
// What the terminal is to show and was sent: the page itself on a terminal
// of 80x25 or more.
const ShownScreen* display_shown();
// Called after any change to the buffer, so that the next flush looks at it.
void display_changed();
void display_clear();
void display_cursor_shape(uint16_t shape);  // CURSOR_SHAPE_HIDDEN_BIT hides it
void display_cursor_position(uint8_t row, uint8_t column);
bool display_cursor_shown();
// Sends what changed since the last flush, in one write; false when nothing had changed.
bool display_flush();
// Everything again, now: the terminal may show anything.
void display_repaint();
// The terminal changed size: everything again, as it fits now.
void display_resize();
// The terminal was given back for a while: enter again, then everything.
void display_restart();
// The user asks for the screen again (Ctrl+L): something else may have
// written to the terminal, so its modes, its size and everything again.
void display_refresh();
// A notice of the host's own on the notice row, in its wordings from the
// longest, until the program takes its first key; it never covers text.
// May come before the display starts.
void display_notice(const char* const* wordings);
void display_notice_done();
// The terminal's width, as it reports it.
int display_columns();
// The page cell, 0-based as the mouse driver counts, that a terminal cell
// (1-based, as a mouse report gives it) shows now: the one change of base
// between a report and the platform's mouse. False where it shows none, or
// the notice of a smaller terminal.
bool display_page_cell(int row, int column, uint8_t* page_row, uint8_t* page_column);

}  // namespace terminal
