// The fewest bytes a terminal needs to go from one screen to the next, as
// far as a greedy estimate finds them: every changed cell's glyph in UTF-8
// (or an erase for a run of blanks, ECH or EL where the entry has them,
// which take the current background where it has bce), the shortest cursor
// moves (or rewriting the unchanged cells between two changes, where that
// is shorter), one combined SGR sequence per change of style, and the
// cursor left where the new screen shows it. Cells are compared by how
// they look: blanks that differ only in their foreground count as
// unchanged. The colours are taken as already right for the first change:
// the most a stream could get from the one before it.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

#include "tests/support/shown_cell.h"

struct ScreenPicture {
    std::vector<std::vector<ShownCell>> cells;
    ShownCursor cursor;
};

// What a terminal type offers the estimate, from its terminfo entry.
struct TerminalProfile {
    bool ech = true, el = true;        // ESC [ n X, ESC [ K
    bool hpa = true, vpa = true;       // ESC [ n G, ESC [ n d
    bool bce = true;                   // an erase fills with the current background
    bool attribute_offs = true;        // ESC [ 22, 24, 25, 27 m turn one attribute off
    size_t show_cursor = 6, hide_cursor = 6;  // cnorm, civis
};
TerminalProfile terminal_profile(const std::string& term);

struct MinimumStream {
    size_t cells_changed;
    size_t bytes;
};

MinimumStream minimum_stream(const ScreenPicture& before, const ScreenPicture& after,
                             const TerminalProfile& profile);
