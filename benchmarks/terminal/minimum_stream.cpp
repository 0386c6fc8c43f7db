/*
 * Estimates how few bytes could turn one screen picture into another on a given terminal.
 * minimum_stream walks the cells row by row, carrying a cursor position and a pen, and prices each
 * changed cell as part of an erased run, as a direct move, or as a rewrite of the cells in
 * between. Estimate supplies the costs of moves and style changes, and terminal_profile says which
 * sequences it may count on. Nothing is sent; only lengths are added up.
 */
#include "minimum_stream.h"

#include <stdint.h>

#include <algorithm>

#include "platform/terminal/render/caps.h"

namespace {

const int COLUMNS = 80;

size_t digits(int n) { return std::to_string(n).size(); }

// With base 30, -1 gives 39 (the default colour), 1 gives 31, 9 gives 91 and 200 gives 38;5;200.
std::string colour_parameter(int colour, int base) {
    if (colour < 0) return std::to_string(base + 9);
    if (colour < 8) return std::to_string(base + colour);
    if (colour < 16) return std::to_string(base + 60 + colour - 8);
    return std::to_string(base + 8) + ";5;" + std::to_string(colour);
}

// Counts a semicolon between neighbours: the parameters 1 and 31 make ESC [1;31m, 7 bytes.
size_t sequence_length(const std::vector<std::string>& parameters) {
    size_t length = 3;  // ESC [ ... m
    for (const std::string& p : parameters) length += p.size();
    return length + (parameters.empty() ? 0 : parameters.size() - 1);
}

// What of a cell's style shows: of a blank only what fills it, reverse
// and underline, so the rest may stay as the pen has it.
ShownCell as_seen(const ShownCell* pen, const ShownCell& cell) {
    // Without a pen there is no earlier style that a blank could keep.
    if (pen == nullptr || !shown_blank(cell)) return cell;
    ShownCell seen = *pen;
    seen.glyph = cell.glyph;
    seen.reverse = cell.reverse;
    seen.underline = cell.underline;
    (cell.reverse ? seen.foreground : seen.background) = cell.reverse ? cell.foreground : cell.background;
    if (!cell.reverse && shown_fill(seen) != shown_fill(cell)) seen.background = cell.background;
    return seen;
}

struct Estimate {
    const TerminalProfile& profile;

    // The shorter of changing only what differs and starting from a reset.
    size_t sgr_cost(const ShownCell* from, const ShownCell& wanted) const {
        const ShownCell to = as_seen(from, wanted);
        if (from != nullptr && same_style(*from, to)) return 0;
        std::vector<std::string> reset = {""};  // an empty first parameter is the reset
        if (to.bold) reset.push_back("1");
        if (to.dim) reset.push_back("2");
        if (to.underline) reset.push_back("4");
        if (to.blink) reset.push_back("5");
        if (to.reverse) reset.push_back("7");
        if (to.foreground >= 0) reset.push_back(colour_parameter(to.foreground, 30));
        if (to.background >= 0) reset.push_back(colour_parameter(to.background, 40));
        // Bold red from a reset is ESC [;1;31m, 8 bytes; a plain style is just ESC [m.
        size_t best = reset.size() == 1 ? 3 : sequence_length(reset);
        if (from == nullptr) return best;

        bool intensity_off = (from->bold && !to.bold) || (from->dim && !to.dim);
        bool any_off = intensity_off || (from->underline && !to.underline) || (from->blink && !to.blink) ||
                       (from->reverse && !to.reverse) || (from->foreground >= 0 && to.foreground < 0) ||
                       (from->background >= 0 && to.background < 0);
        // Without separate ends, an attribute or colour can be dropped only by a reset.
        if (any_off && !profile.attribute_offs) return best;
        std::vector<std::string> change;
        // SGR 22 ends bold and dim together, so whichever of them is still wanted is sent again
        // after it.
        if (intensity_off) change.push_back("22");
        if (to.bold && (intensity_off || !from->bold)) change.push_back("1");
        if (to.dim && (intensity_off || !from->dim)) change.push_back("2");
        if (from->underline != to.underline) change.push_back(to.underline ? "4" : "24");
        if (from->blink != to.blink) change.push_back(to.blink ? "5" : "25");
        if (from->reverse != to.reverse) change.push_back(to.reverse ? "7" : "27");
        if (from->foreground != to.foreground) change.push_back(colour_parameter(to.foreground, 30));
        if (from->background != to.background) change.push_back(colour_parameter(to.background, 40));
        return std::min(best, sequence_length(change));
    }

    static size_t relative(int n) { return n == 1 ? 3 : 3 + digits(n); }  // ESC [ n C, the 1 left out

    size_t horizontal(int from, int to) const {
        if (from == to) return 0;
        // Columns count from 0 here but from 1 in the sequence. SIZE_MAX / 4 marks a missing
        // sequence and leaves room to add other costs without wrapping.
        size_t best = profile.hpa ? 3 + digits(to + 1) : SIZE_MAX / 4;  // ESC [ n G
        if (to > from) return std::min(best, relative(to - from));
        best = std::min({best, relative(from - to), static_cast<size_t>(from - to)});  // or backspaces
        // The recursion ends at once, since from column 0 the target is either reached or to the
        // right. Going from 50 to 0 costs the one byte of the CR.
        return std::min(best, 1 + horizontal(0, to));                                   // CR first
    }

    size_t vertical(int from, int to) const {
        if (from == to) return 0;
        size_t best = relative(from < to ? to - from : from - to);  // ESC [ n A or B
        if (from + 1 == to) best = 1;                                 // a line feed
        return profile.vpa ? std::min(best, 3 + digits(to + 1)) : best;  // ESC [ n d
    }

    // Compares the absolute address with separate vertical and horizontal moves, with and without
    // a CR first. Row 4, column 9 is ESC [5;10H, 7 bytes.
    size_t move_cost(int from_row, int from_column, int row, int column) const {
        size_t best = column == 0 ? (row == 0 ? 3 : 3 + digits(row + 1))  // ESC [ r H
                                  : 4 + digits(row + 1) + digits(column + 1);
        best = std::min(best, vertical(from_row, row) + horizontal(from_column, column));
        return std::min(best, 1 + vertical(from_row, row) + horizontal(0, column));
    }
};

// Cells outside the picture read as blank, so pictures of different sizes can be compared. The
// blank is static because a reference to it is returned.
const ShownCell& cell_at(const ScreenPicture& p, int row, int column) {
    static const ShownCell blank = [] {
        ShownCell c;
        c.glyph = " ";
        return c;
    }();
    if (row >= static_cast<int>(p.cells.size()) || column >= static_cast<int>(p.cells[row].size())) return blank;
    return p.cells[row][column];
}

}  // namespace

TerminalProfile terminal_profile(const std::string& term) {
    TerminalProfile p;
    TerminalCaps caps;
    // An entry that cannot be loaded leaves the profile at its defaults.
    if (caps_load(term.c_str(), &caps) != CAPS_OK) return p;
    p.ech = !caps.ech.empty();
    p.el = !caps.el.empty();
    p.hpa = !caps.hpa.empty();
    p.vpa = !caps.vpa.empty();
    // Without colours there is no other background for an erase to get wrong.
    p.bce = caps.bce || caps.depth == COLOURS_NONE;
    // Terminals that end standout with SGR 27 take ECMA-48's other ends of an attribute too.
    p.attribute_offs = caps.rmso == "\x1b[27m";
    p.show_cursor = caps.cnorm.size();
    p.hide_cursor = caps.civis.size();
    return p;
}

MinimumStream minimum_stream(const ScreenPicture& before, const ScreenPicture& after,
                             const TerminalProfile& profile) {
    Estimate e{profile};
    MinimumStream result = {0, 0};
    int at_row = before.cursor.row, at_column = before.cursor.column;
    ShownCell pen;
    // False until the first cell is written; that cell's style then costs nothing.
    bool have_pen = false;
    int rows = static_cast<int>(std::max(before.cells.size(), after.cells.size()));
    auto changed = [&](int row, int column) {
        return !looks_same(cell_at(after, row, column), cell_at(before, row, column));
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < COLUMNS; ++column) {
            const ShownCell& want = cell_at(after, row, column);
            if (!changed(row, column)) continue;
            ++result.cells_changed;
            // A run of blanks on one background (unchanged ones among them
            // too) can be erased instead of sending the changed ones and
            // moving over the rest.
            int want_fill = shown_fill(want);
            // Reversed blanks do not qualify, and without bce only a fill of 0 does.
            auto erasable = [&](int c) {
                const ShownCell& x = cell_at(after, row, c);
                return shown_blank(x) && !x.reverse && shown_fill(x) == want_fill && (profile.bce || want_fill == 0);
            };
            // The run ends at its last changed cell. With blanks changed at 10, 11 and 15, run is
            // 6 and by_sending is 3 bytes plus 4 for the move from 12 to 15.
            int run = 0, changed_in_run = 0;
            size_t by_sending = 0;
            for (int c = column; c < COLUMNS && erasable(c); ++c) {
                if (!changed(row, c)) continue;
                if (c > column + run) by_sending += e.horizontal(column + run, c);
                by_sending += 1;
                run = c + 1 - column;
                ++changed_in_run;
            }
            bool to_line_end = column + run == COLUMNS && profile.el;
            size_t erasing = to_line_end ? 3 : profile.ech ? 3 + digits(run) : SIZE_MAX / 4;
            // Erasing leaves the cursor in place, so getting past the run counts against it,
            // except at the line end. In the example above, with ech, that makes 4 + 4 against 7,
            // and the blanks are sent.
            size_t past = to_line_end ? 0 : e.relative(run);
            const ShownCell& first_pen = have_pen ? pen : want;  // taken as already set
            if (run > 1 && shown_blank(want) && erasing + past < by_sending) {
                result.bytes += e.move_cost(at_row, at_column, row, column) + e.sgr_cost(&first_pen, want) + erasing;
                // The first changed cell was counted already.
                result.cells_changed += static_cast<size_t>(changed_in_run - 1);
                pen = as_seen(&first_pen, want);
                have_pen = true;
                at_row = row;
                // The cursor is still at the start of the run. The way past it is therefore paid
                // by the next move, which is why past is not added to the bytes.
                at_column = column;
                // One less than run, as the loop adds the last step.
                column += run - 1;
                continue;
            }
            // Right after the previous cell the move costs 0, leaving only the style and the
            // glyph.
            size_t by_moving = e.move_cost(at_row, at_column, row, column) + e.sgr_cost(&first_pen, want);
            size_t by_rewriting = SIZE_MAX;
            // A copy, so that pricing the rewrite does not disturb the real pen.
            ShownCell rewritten_pen = pen;
            // Rewriting can only go rightwards on the same row. It pays for each glyph in the gap
            // and its style: one plain letter costs 1 byte, where ESC [C costs 3.
            if (have_pen && at_row == row && at_column < column) {
                by_rewriting = 0;
                for (int gap = at_column; gap < column; ++gap) {
                    const ShownCell& g = cell_at(after, row, gap);
                    by_rewriting += e.sgr_cost(&rewritten_pen, g) + g.glyph.size();
                    rewritten_pen = as_seen(&rewritten_pen, g);
                }
                by_rewriting += e.sgr_cost(&rewritten_pen, want);
            }
            result.bytes += std::min(by_moving, by_rewriting) + want.glyph.size();
            pen = as_seen(&first_pen, want);
            have_pen = true;
            at_row = row;
            // After the last column the cursor is taken to stay there, not to wrap to the next
            // row.
            at_column = std::min(column + 1, COLUMNS - 1);
        }
    }
    // A hidden cursor may end up anywhere, so its final position costs nothing.
    if (after.cursor.visible)
        result.bytes += e.move_cost(at_row, at_column, after.cursor.row, after.cursor.column);
    if (after.cursor.visible != before.cursor.visible)
        result.bytes += after.cursor.visible ? profile.show_cursor : profile.hide_cursor;
    return result;
}
