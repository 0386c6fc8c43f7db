#include "minimum_stream.h"

#include <algorithm>
#include <string>

namespace {

const int COLUMNS = 80;
const size_t CURSOR_SHOW_OR_HIDE = 6;  // ESC [ ? 2 5 h / l

size_t digits(int n) { return std::to_string(n).size(); }

std::string colour_parameter(int colour, int base) {
    if (colour < 0) return std::to_string(base + 9);
    if (colour < 8) return std::to_string(base + colour);
    if (colour < 16) return std::to_string(base + 60 + colour - 8);
    return std::to_string(base + 8) + ";5;" + std::to_string(colour);
}

bool same_style(const ShownCell& a, const ShownCell& b) {
    return a.foreground == b.foreground && a.background == b.background && a.bold == b.bold && a.dim == b.dim &&
           a.blink == b.blink && a.reverse == b.reverse && a.underline == b.underline;
}

size_t sequence_length(const std::vector<std::string>& parameters) {
    size_t length = 3;  // ESC [ ... m
    for (const std::string& p : parameters) length += p.size();
    return length + (parameters.empty() ? 0 : parameters.size() - 1);
}

// The shorter of changing only what differs and starting from a reset.
size_t sgr_cost(const ShownCell* from, const ShownCell& to) {
    if (from != nullptr && same_style(*from, to)) return 0;
    std::vector<std::string> reset = {""};  // an empty first parameter is the reset
    if (to.bold) reset.push_back("1");
    if (to.dim) reset.push_back("2");
    if (to.underline) reset.push_back("4");
    if (to.blink) reset.push_back("5");
    if (to.reverse) reset.push_back("7");
    if (to.foreground >= 0) reset.push_back(colour_parameter(to.foreground, 30));
    if (to.background >= 0) reset.push_back(colour_parameter(to.background, 40));
    size_t best = reset.size() == 1 ? 3 : sequence_length(reset);
    if (from == nullptr) return best;

    std::vector<std::string> change;
    bool intensity_off = (from->bold && !to.bold) || (from->dim && !to.dim);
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

size_t relative(int n) { return n == 1 ? 3 : 3 + digits(n); }  // ESC [ n C, the 1 left out

size_t horizontal(int from, int to) {
    if (from == to) return 0;
    size_t best = 3 + digits(to + 1);  // ESC [ n G
    if (to > from) return std::min(best, relative(to - from));
    best = std::min({best, relative(from - to), static_cast<size_t>(from - to)});  // or backspaces
    return std::min(best, 1 + horizontal(0, to));                                   // CR first
}

size_t vertical(int from, int to) {
    if (from == to) return 0;
    return std::min(3 + digits(to + 1), relative(from < to ? to - from : from - to));  // ESC [ n d, A or B
}

struct Position {
    int row, column;
};

size_t move_cost(Position from, Position to) {
    size_t best = to.column == 0 ? (to.row == 0 ? 3 : 3 + digits(to.row + 1))
                                 : 4 + digits(to.row + 1) + digits(to.column + 1);
    best = std::min(best, vertical(from.row, to.row) + horizontal(from.column, to.column));
    best = std::min(best, 1 + vertical(from.row, to.row) + horizontal(0, to.column));
    if (to.row == from.row + 1) best = std::min(best, 2 + horizontal(0, to.column));  // CR LF
    return best;
}

bool blank(const ShownCell& c) { return c.glyph == " " && !c.underline; }

// What fills a blank. tmux's capture leaves out the cells a clear filled
// with a colour, so a blank without one is taken as black, the pane's own
// background.
int fill(const ShownCell& c) {
    int colour = c.reverse ? c.foreground : c.background;
    return colour < 0 ? 0 : colour;
}

// Blanks look alike whatever their foreground: only what fills them counts.
bool looks_same(const ShownCell& a, const ShownCell& b) {
    if (blank(a) && blank(b)) return fill(a) == fill(b);
    return a.glyph == b.glyph && same_style(a, b);
}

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

MinimumStream minimum_stream(const ScreenPicture& before, const ScreenPicture& after) {
    MinimumStream result = {0, 0};
    Position at = {before.cursor.row, before.cursor.column};
    const ShownCell* pen = nullptr;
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
            // too) can be erased, ESC [ n X, or ESC [ K to the end of the
            // line, instead of sending the changed ones and moving over the rest.
            auto erasable = [&](int c) {
                const ShownCell& x = cell_at(after, row, c);
                return blank(x) && !x.reverse && fill(x) == fill(want);
            };
            int run = 0, changed_in_run = 0;
            size_t by_sending = 0;
            for (int c = column; c < COLUMNS && erasable(c); ++c) {
                if (!changed(row, c)) continue;
                if (c > column + run) by_sending += horizontal(column + run, c);
                by_sending += 1;
                run = c + 1 - column;
                ++changed_in_run;
            }
            size_t erasing = column + run == COLUMNS ? 3 : 3 + digits(run);
            size_t past = column + run == COLUMNS ? 0 : relative(run);
            const ShownCell* first_pen = pen != nullptr ? pen : &want;  // taken as already set
            if (run > 1 && blank(want) && erasing + past < by_sending) {
                result.bytes += move_cost(at, {row, column}) + sgr_cost(first_pen, want) + erasing;
                result.cells_changed += static_cast<size_t>(changed_in_run - 1);
                pen = &want;
                at = {row, column};
                column += run - 1;
                continue;
            }
            size_t by_moving = move_cost(at, {row, column}) + sgr_cost(first_pen, want);
            size_t by_rewriting = SIZE_MAX;
            const ShownCell* rewritten_pen = pen;
            if (pen != nullptr && at.row == row && at.column < column) {
                by_rewriting = 0;
                for (int gap = at.column; gap < column; ++gap) {
                    const ShownCell& g = cell_at(after, row, gap);
                    by_rewriting += sgr_cost(rewritten_pen, g) + g.glyph.size();
                    rewritten_pen = &g;
                }
                by_rewriting += sgr_cost(rewritten_pen, want);
            }
            result.bytes += std::min(by_moving, by_rewriting) + want.glyph.size();
            pen = &want;
            at = {row, std::min(column + 1, COLUMNS - 1)};
        }
    }
    if (after.cursor.visible) result.bytes += move_cost(at, {after.cursor.row, after.cursor.column});
    if (after.cursor.visible != before.cursor.visible) result.bytes += CURSOR_SHOW_OR_HIDE;
    return result;
}
