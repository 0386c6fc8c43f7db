// What the host needs to know of a terminal, read once from its terminfo
// entry: the control strings it draws with and the quirks it has.
#pragma once
#include <stdint.h>

#include <string>

#include "platform/terminal/attribute_style.h"

// How glyphs are sent. Only UTF-8 so far; another set would map the line
// drawing and block glyphs to what the terminal has.
enum TerminalCharset : uint8_t { CHARSET_UTF8 };

// ncv bits: attributes that cannot be combined with colours.
enum : int { NCV_UNDERLINE = 2, NCV_REVERSE = 4, NCV_BLINK = 8, NCV_DIM = 16, NCV_BOLD = 32 };

struct TerminalCaps {
    // Control strings as terminfo has them, delays dropped; empty when missing.
    std::string cup, hpa, vpa, cuf, cub, cuu, cud;  // parameterised moves
    std::string cuf1, cub1, cuu1, cud1, cr, home;   // one-step moves
    std::string clear, ech, el;
    std::string sgr0, bold, dim, blink, smul, rev, setaf, setab, setf, setb;
    std::string civis, cnorm, smcup, rmcup;
    int colors = 0;
    int ncv = 0;
    int entry_rows = 0, entry_columns = 0;  // its size when the terminal reports none
    bool am = false, xenl = false, bce = false, msgr = false;
    ColourDepth depth = COLOURS_NONE;
    TerminalCharset charset = CHARSET_UTF8;
    // sgr0 as used inside an update: its SGR sequence alone when it also
    // resets things the host never changes (character sets, say).
    std::string sgr0_in_update;
};

// Reads the entry for term (null: $TERM). False when there is none, or the
// terminal cannot place its cursor, which drawing needs.
bool caps_load(const char* term, TerminalCaps* caps);
// A parameterised capability with its parameters filled in, delays dropped.
std::string caps_expand(const std::string& capability, int p1, int p2 = 0);
// True when text is one SGR control sequence: ESC [ digits and ';' m.
bool is_sgr_sequence(const std::string& text);
