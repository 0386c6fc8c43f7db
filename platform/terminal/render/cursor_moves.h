// The shortest control string that moves the cursor, out of the moves the
// terminal's entry offers.
#pragma once
#include <string>

#include "platform/terminal/render/caps.h"

struct CursorSpot {
    bool known;  // false: only an absolute move is sure to get there
    int row, column;
};

std::string cursor_move(const TerminalCaps& caps, CursorSpot from, int row, int column);
