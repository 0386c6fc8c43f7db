// One cell as a terminal shows it, whoever shows it (tmux, or the terminal
// model), and when two cells or screens look alike.
#pragma once
#include <string>
#include <vector>

// Its glyph, colours and attributes.
struct ShownCell {
    int foreground = -1;  // -1: the terminal's default
    int background = -1;
    bool bold = false, dim = false, blink = false, reverse = false, underline = false;
    std::string glyph;
};

struct ShownCursor {
    int row = 0, column = 0;  // 0-based
    bool visible = false;
};

bool same_style(const ShownCell& a, const ShownCell& b);
// A blank, and the colour that fills it: the background, or in reverse the
// foreground. The terminal's own colours are taken as grey (7) on black:
// tmux's capture leaves out the cells a clear filled with a colour, so a
// blank without one is taken as black, the pane's own background.
bool shown_blank(const ShownCell& c);
int shown_fill(const ShownCell& c);
// Whether two cells look alike: blanks whatever their foreground, by what fills them.
bool looks_same(const ShownCell& a, const ShownCell& b);
// "" when two screens look alike cell for cell (a cell one lacks counts as a
// black blank); else the first cell that differs.
std::string screen_difference(const std::vector<std::vector<ShownCell>>& a,
                              const std::vector<std::vector<ShownCell>>& b);
