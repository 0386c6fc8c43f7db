// The terminal's current colours and attributes ("pen"), and the shortest
// terminfo sequences that change it.
#pragma once
#include <string>

#include "platform/mirror/attribute_style.h"
#include "platform/terminal/render/caps.h"

struct Pen {
    bool known;           // false: anything may be set, so the next change starts with a reset
    bool plain_colours;   // the terminal's own colours, as a reset leaves them
    CellStyle style;      // attributes, and colours unless plain_colours
    int8_t line_set = -1;  // the line-drawing set is in use: 1, not: 0, not known: -1
};

inline Pen unknown_pen() { return Pen{false, false, CellStyle{}}; }

// The style as this terminal can show it: without what it lacks, and
// without attributes it cannot combine with colours.
CellStyle shown_style(const CellStyle& style, const TerminalCaps& caps);
// True when text drawn with either looks the same (hidden is not part of the pen).
bool same_pen(const CellStyle& a, const CellStyle& b, ColourDepth depth);
// Appends what sets the pen to style (nothing when it is already set);
// adjacent SGR sequences go out as one.
void pen_set(Pen* pen, const CellStyle& style, const TerminalCaps& caps, std::string* out);
// The same, without changing pen or out: the bytes it would take.
size_t pen_cost(const Pen& pen, const CellStyle& style, const TerminalCaps& caps);
// Back to the terminal's plain pen.
void pen_reset(Pen* pen, const TerminalCaps& caps, std::string* out);
// What is known of the line-drawing set after a reset (sgr0_in_update) from pen.
int8_t line_set_after_reset(const Pen& pen, const TerminalCaps& caps);
// Text in the look of a style on this terminal drawing colours only to
// depth (none: as a monochrome display), then the plain pen again.
std::string styled_text(const std::string& text, const CellStyle& style, const TerminalCaps& caps,
                        ColourDepth depth);
