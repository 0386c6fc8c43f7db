/*
 * Turns a wanted style into the escape sequence that takes the terminal from its current pen to
 * that style. The style is first reduced to what the terminal can show, then two routes are
 * compared: a reset followed by everything wanted, and just the differences. The pieces of a route
 * are merged where they are SGR sequences. Pen holds the state between calls, so whatever goes to
 * the terminal must be matched by an update of it; pen_cost runs the same choice without sending.
 */
#include "platform/terminal/render/pen.h"

#include <vector>

namespace {

// setf/setb number colours in PC order, setaf/setab in ANSI order.
const uint8_t pc_of_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The ANSI form wins when the terminal has both. For the other, the low three bits are remapped
// and the bright bit kept: colour 1 becomes 4, and 9 becomes 8 | 4 = 12.
std::string colour_sequence(const std::string& ansi, const std::string& pc, uint8_t colour) {
    if (!ansi.empty()) return caps_expand(ansi, colour);
    return caps_expand(pc, (colour & 8) | pc_of_ansi[colour & 7]);
}

bool lacks(const CellStyle& had, const CellStyle& want) {
    return (had.bold && !want.bold) || (had.dim && !want.dim) || (had.blink && !want.blink) ||
           (had.underline && !want.underline) || (had.reverse && !want.reverse);
}

// Sequences in order; runs of SGR sequences merged into one.
std::string joined(const std::vector<std::string>& pieces) {
    // parameters collects the current run: ESC[1m followed by ESC[31m goes out as ESC[1;31m. A
    // piece that is not SGR closes the run first, so the order of effects is kept.
    std::string out, parameters;
    auto close_run = [&] {
        if (parameters.empty()) return;
        out += "\x1b[" + parameters + "m";
        parameters.clear();
    };
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        if (!is_sgr_sequence(piece)) {
            close_run();
            out += piece;
            continue;
        }
        // Drops the two bytes of ESC [ in front and the final m.
        std::string p = piece.substr(2, piece.size() - 3);
        if (!parameters.empty()) parameters += ';';
        // A bare ESC[m means parameter 0; written out, it stays a reset when other parameters
        // follow it.
        parameters += p.empty() ? "0" : p;
    }
    close_run();
    return out;
}

// From the pen (or from a reset, when pen is null) to want, in colours to depth.
std::string change(const Pen* pen, const CellStyle& want, const TerminalCaps& caps, ColourDepth depth) {
    std::vector<std::string> pieces;
    const CellStyle* had = pen != nullptr ? &pen->style : nullptr;
    // After a plain reset the colours stored in the pen's style are not those on the terminal, so
    // comparing with them would wrongly skip a colour; both are sent instead.
    bool colours_known = pen != nullptr && !pen->plain_colours;
    // The reset has to come first, since it would wipe out any attribute or colour set before it.
    if (pen == nullptr) pieces.push_back(caps.sgr0_in_update);
    auto added = [&](bool in_want, bool in_had, const std::string& sequence) {
        if (in_want && !in_had) pieces.push_back(sequence);
    };
    added(want.bold, had && had->bold, caps.bold);
    added(want.dim, had && had->dim, caps.dim);
    added(want.blink, had && had->blink, caps.blink);
    added(want.underline, had && had->underline, caps.smul);
    added(want.reverse, had && had->reverse, caps.rev);
    if (depth != COLOURS_NONE) {
        if (!colours_known || had->foreground != want.foreground)
            pieces.push_back(colour_sequence(caps.setaf, caps.setf, want.foreground));
        if (!colours_known || had->background != want.background)
            pieces.push_back(colour_sequence(caps.setab, caps.setb, want.background));
    }
    return joined(pieces);
}

// *reset: the sequence starts with a reset.
std::string sequence_for(const Pen& pen, const CellStyle& want, const TerminalCaps& caps, ColourDepth depth,
                         bool* reset) {
    *reset = false;
    // A pen in the terminal's own colours does not match a wanted colour even if the numbers
    // agree, except where no colours are drawn at all.
    bool colours_set = depth == COLOURS_NONE || !pen.plain_colours;
    if (pen.known && colours_set && same_pen(pen.style, want, depth)) return "";
    std::string from_reset = change(nullptr, want, caps, depth);
    // Attributes go off only by a reset; otherwise the change alone may be shorter.
    if (pen.known && !lacks(pen.style, want)) {
        std::string changed = change(&pen, want, caps, depth);
        // Only a strictly shorter change wins; at equal length the reset is sent.
        if (changed.size() < from_reset.size()) return changed;
    }
    *reset = true;
    return from_reset;
}

CellStyle style_in_depth(const CellStyle& style, const TerminalCaps& caps, ColourDepth depth) {
    CellStyle s = style;
    bool colours = depth != COLOURS_NONE;
    // An attribute is dropped when the terminal has no sequence for it, or when colours are in use
    // and its ncv bit says the two cannot be combined.
    auto keep = [&](bool* attribute, const std::string& sequence, int ncv_bit) {
        if (sequence.empty() || (colours && (caps.ncv & ncv_bit))) *attribute = false;
    };
    keep(&s.bold, caps.bold, NCV_BOLD);
    keep(&s.dim, caps.dim, NCV_DIM);
    keep(&s.blink, caps.blink, NCV_BLINK);
    keep(&s.underline, caps.smul, NCV_UNDERLINE);
    keep(&s.reverse, caps.rev, NCV_REVERSE);
    // With no colours drawn, both are zeroed so that styles differing only in colour become equal.
    if (!colours) s.foreground = s.background = 0;
    return s;
}

}  // namespace

CellStyle shown_style(const CellStyle& style, const TerminalCaps& caps) {
    return style_in_depth(style, caps, caps.depth);
}

bool same_pen(const CellStyle& a, const CellStyle& b, ColourDepth depth) {
    bool colours_match = depth == COLOURS_NONE || (a.foreground == b.foreground && a.background == b.background);
    return colours_match && a.bold == b.bold && a.dim == b.dim && a.blink == b.blink &&
           a.underline == b.underline && a.reverse == b.reverse;
}

void pen_set(Pen* pen, const CellStyle& style, const TerminalCaps& caps, std::string* out) {
    CellStyle want = shown_style(style, caps);
    // Tells whether the chosen sequence contains a reset, because only then can the state of the
    // line-drawing set have changed.
    bool reset = false;
    *out += sequence_for(*pen, want, caps, caps.depth, &reset);
    *pen = Pen{true, false, want, reset ? line_set_after_reset(*pen, caps) : pen->line_set};
}

size_t pen_cost(const Pen& pen, const CellStyle& style, const TerminalCaps& caps) {
    bool reset = false;
    return sequence_for(pen, shown_style(style, caps), caps, caps.depth, &reset).size();
}

void pen_reset(Pen* pen, const TerminalCaps& caps, std::string* out) {
    *out += caps.sgr0_in_update;
    *pen = Pen{true, true, shown_style(CellStyle{}, caps), line_set_after_reset(*pen, caps)};
}

int8_t line_set_after_reset(const Pen& pen, const TerminalCaps& caps) {
    // A reset of SGR parameters alone keeps the character set, unless the set
    // itself is switched by SGR parameters (ESC [ 11 m), which it may reset.
    bool keeps = is_sgr_sequence(caps.sgr0_in_update) && !is_sgr_sequence(caps.smacs) && !is_sgr_sequence(caps.rmacs);
    // With -1, append_glyph sends smacs or rmacs before the next table glyph whichever it needs,
    // as it matches neither 0 nor 1.
    return keeps ? pen.line_set : -1;
}

std::string styled_text(const std::string& text, const CellStyle& style, const TerminalCaps& caps,
                        ColourDepth depth) {
    bool reset = false;
    // Starting from an unknown pen forces a leading reset, so the result does not depend on what
    // was set before.
    return sequence_for(unknown_pen(), style_in_depth(style, caps, depth), caps, depth, &reset) + text +
           caps.sgr0_in_update;
}
