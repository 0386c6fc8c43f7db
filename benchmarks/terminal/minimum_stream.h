// The fewest bytes an xterm-compatible terminal needs to go from one screen
// to the next: every changed cell's glyph in UTF-8 (or an erase for a run of
// blanks, which take the current background), the shortest cursor moves (or
// rewriting the unchanged cells between two changes, where that is shorter),
// one combined SGR sequence per change of style, and the cursor left where
// the new screen shows it. Blanks that differ only in their foreground count
// as unchanged, and a blank in the pane's own background as black. The colours are taken as already right
// for the first change: the most a stream could get from the one before it.
#pragma once
#include <stddef.h>

#include <vector>

#include "tests/support/tmux_session.h"

struct ScreenPicture {
    std::vector<std::vector<ShownCell>> cells;
    ShownCursor cursor;
};

struct MinimumStream {
    size_t cells_changed;
    size_t bytes;
};

MinimumStream minimum_stream(const ScreenPicture& before, const ScreenPicture& after);
