// The fewest bytes a terminal needs to go from one screen to the next, as
// far as an estimate of its own finds them: the least of the streams of a
// few strategies, each built byte for byte and played on the terminal model
// after what brought it to the first screen, to show that it draws the next.
//
//   cells  every changed cell's glyph in UTF-8, or an erase for a run of
//          blanks (ECH, or EL to the line end, in the current background
//          where the entry has bce), the shortest cursor moves, or the
//          unchanged cells between two changes sent again where that is
//          shorter, and the shorter of a change and a reset of the pen;
//   clear  the pen set to a background, the entry's clear, then the cells
//          as above, for each background the clear could leave.
//
// Each starts from the cursor and pen the terminal has, and leaves the
// cursor where the next screen shows it. Cells are compared by how they
// look: blanks by what fills them, whatever their foreground; a blank in
// the terminal's own background is not taken for one in black.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

#include "tests/support/shown_cell.h"

struct ScreenPicture {
    std::vector<std::vector<ShownCell>> cells;
    ShownCursor cursor;
    ShownCell pen;  // what the next glyph is drawn in
};

// What a terminal type offers the estimate, from its terminfo entry.
struct TerminalProfile {
    bool ech = true, el = true;   // ESC [ n X, ESC [ K
    bool hpa = true, vpa = true;  // ESC [ n G, ESC [ n d
    bool bce = true;              // an erase fills with the current background
    bool attribute_offs = true;   // ESC [ 22, 24, 25, 27 m turn one attribute off
    std::string clear = "\x1b[H\x1b[2J";
    std::string show_cursor = "\x1b[?25h", hide_cursor = "\x1b[?25l";  // cnorm, civis; empty: none
};
TerminalProfile terminal_profile(const std::string& term);

struct EstimatedStream {
    std::string strategy;
    std::string bytes;
};
// The shortest stream each strategy finds from before to after.
std::vector<EstimatedStream> estimated_streams(const ScreenPicture& before, const ScreenPicture& after,
                                               const TerminalProfile& profile);
size_t cells_changed(const ScreenPicture& before, const ScreenPicture& after);

// Where a stream played after shown_so_far leaves the terminal model unlike
// after ("" when it draws it, cursor included).
std::string replay_difference(const std::string& shown_so_far, const std::string& stream,
                              const ScreenPicture& after, const TerminalProfile& profile);

struct MinimumStream {
    size_t cells_changed;
    size_t bytes;          // of the shortest stream that draws after
    std::string strategy;  // its strategy
    std::string failures;  // strategies whose stream did not draw it, and where
};
// shown_so_far: the bytes that brought a terminal to before.
MinimumStream minimum_stream(const std::string& shown_so_far, const ScreenPicture& before,
                             const ScreenPicture& after, const TerminalProfile& profile);
