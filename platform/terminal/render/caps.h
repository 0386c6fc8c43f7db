// What the host needs to know of a terminal, read once from its terminfo
// entry: the control strings it draws with and the quirks it has.
#pragma once
#include <stdint.h>

#include <string>

#include "platform/mirror/attribute_style.h"

// Why a terminal type cannot be used.
enum CapsResult : uint8_t { CAPS_OK, CAPS_NO_ENTRY, CAPS_NO_CURSOR_ADDRESSING, CAPS_NO_CLEAR };

// ncv bits: attributes that cannot be combined with colours.
enum : int { NCV_UNDERLINE = 2, NCV_REVERSE = 4, NCV_BLINK = 8, NCV_DIM = 16, NCV_BOLD = 32 };

struct TerminalCaps {
    // Control strings as terminfo has them, delays dropped; empty when missing.
    std::string cup, hpa, vpa, cuf, cub, cuu, cud;  // parameterised moves
    std::string cuf1, cub1, cuu1, cud1, cr, home;   // one-step moves
    std::string clear, ech, el;
    std::string sgr0, bold, dim, blink, smul, rev, setaf, setab, setf, setb;
    std::string rmul, rmso;  // the ends of underline and standout
    std::string civis, cnorm, smcup, rmcup;
    std::string smacs, rmacs, enacs, acsc;  // the line-drawing set
    std::string paste_on, paste_off;        // bracketed paste mode (BE, BD, else xterm's), both or neither
    std::string mouse_on, mouse_off;        // xterm's mouse reporting, both or neither
    int colors = 0;
    int ncv = 0;
    int entry_rows = 0, entry_columns = 0;  // its size when the terminal reports none
    bool am = false, xenl = false, bce = false, msgr = false;
    ColourDepth depth = COLOURS_NONE;
    // sgr0 as used inside an update: its SGR sequence alone when it also
    // resets other state (character sets, say), which the host sets apart.
    std::string sgr0_in_update;
};

// Reads the entry for term (null: $TERM). Drawing needs cursor addressing,
// and a clear, without which the screen cannot be brought to a known state.
CapsResult caps_load(const char* term, TerminalCaps* caps);
// A parameterised capability with its parameters filled in, delays dropped.
std::string caps_expand(const std::string& capability, int p1, int p2 = 0);
// True when text is one SGR control sequence: ESC [ digits and ';' m.
bool is_sgr_sequence(const std::string& text);
