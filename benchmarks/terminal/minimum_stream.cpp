#include "minimum_stream.h"

#include <algorithm>
#include <set>

#include "platform/terminal/render/caps.h"
#include "tests/support/screen_model.h"

namespace {

const int ROWS = 25, COLUMNS = 80;

using Grid = std::vector<std::vector<ShownCell>>;

const ShownCell& blank_cell() {
    static const ShownCell blank = [] {
        ShownCell c;
        c.glyph = " ";
        return c;
    }();
    return blank;
}

const ShownCell& cell_of(const Grid& g, int row, int column) {
    if (row >= static_cast<int>(g.size()) || column >= static_cast<int>(g[row].size())) return blank_cell();
    return g[row][column];
}

bool own_fill(const ShownCell& c) { return (c.reverse ? c.foreground : c.background) < 0; }

// Alike to the eye, and never the terminal's own background for a colour.
bool alike(const ShownCell& a, const ShownCell& b) {
    return looks_same(a, b) && (!shown_blank(a) || own_fill(a) == own_fill(b));
}

std::string csi(const std::string& parameters, char final) { return "\x1b[" + parameters + final; }
std::string counted(int n, char final) { return csi(n == 1 ? "" : std::to_string(n), final); }

// Stands for a move the terminal lacks: longer than any it has.
const std::string& lacking() {
    static const std::string never(256, 'x');
    return never;
}

std::string shortest(std::initializer_list<std::string> candidates) {
    const std::string* best = nullptr;
    for (const std::string& c : candidates)
        if (best == nullptr || c.size() < best->size()) best = &c;
    return *best;
}

// With base 30, -1 gives 39 (the default colour), 1 gives 31, 9 gives 91 and 200 gives 38;5;200.
std::string colour_parameter(int colour, int base) {
    if (colour < 0) return std::to_string(base + 9);
    if (colour < 8) return std::to_string(base + colour);
    if (colour < 16) return std::to_string(base + 60 + colour - 8);
    return std::to_string(base + 8) + ";5;" + std::to_string(colour);
}

std::string sgr(const std::vector<std::string>& parameters) {
    std::string joined;
    for (size_t i = 0; i < parameters.size(); ++i) joined += (i ? ";" : "") + parameters[i];
    return csi(joined, 'm');
}

// The pen a cell leaves: of a blank only what fills it, reverse and
// underline show, so the rest may stay as the pen has it.
ShownCell as_seen(const ShownCell& pen, const ShownCell& cell) {
    ShownCell seen = shown_blank(cell) ? pen : cell;
    seen.glyph.clear();
    if (!shown_blank(cell)) return seen;
    seen.reverse = cell.reverse;
    seen.underline = cell.underline;
    (cell.reverse ? seen.foreground : seen.background) = cell.reverse ? cell.foreground : cell.background;
    return seen;
}

// The terminal as a stream so far leaves it, and the stream.
struct Painter {
    const TerminalProfile& profile;
    int row, column;
    bool pending_wrap;  // a glyph went to the last column: the next one would wrap first
    ShownCell pen;
    std::string out;

    // The shorter of changing only what differs and starting from a reset.
    std::string pen_change(const ShownCell& wanted) const {
        const ShownCell to = as_seen(pen, wanted);
        if (same_style(pen, to)) return "";
        std::vector<std::string> reset = {""};  // an empty first parameter is the reset
        if (to.bold) reset.push_back("1");
        if (to.dim) reset.push_back("2");
        if (to.underline) reset.push_back("4");
        if (to.blink) reset.push_back("5");
        if (to.reverse) reset.push_back("7");
        if (to.foreground >= 0) reset.push_back(colour_parameter(to.foreground, 30));
        if (to.background >= 0) reset.push_back(colour_parameter(to.background, 40));
        std::string best = reset.size() == 1 ? csi("", 'm') : sgr(reset);
        const ShownCell& from = pen;
        bool intensity_off = (from.bold && !to.bold) || (from.dim && !to.dim);
        bool any_off = intensity_off || (from.underline && !to.underline) || (from.blink && !to.blink) ||
                       (from.reverse && !to.reverse) || (from.foreground >= 0 && to.foreground < 0) ||
                       (from.background >= 0 && to.background < 0);
        if (any_off && !profile.attribute_offs) return best;
        std::vector<std::string> change;
        if (intensity_off) change.push_back("22");
        if (to.bold && (intensity_off || !from.bold)) change.push_back("1");
        if (to.dim && (intensity_off || !from.dim)) change.push_back("2");
        if (from.underline != to.underline) change.push_back(to.underline ? "4" : "24");
        if (from.blink != to.blink) change.push_back(to.blink ? "5" : "25");
        if (from.reverse != to.reverse) change.push_back(to.reverse ? "7" : "27");
        if (from.foreground != to.foreground) change.push_back(colour_parameter(to.foreground, 30));
        if (from.background != to.background) change.push_back(colour_parameter(to.background, 40));
        return shortest({best, sgr(change)});
    }

    // Where a wrap waits, neither a backspace nor a line feed is sure to
    // cancel it (terminals differ), so those are left out then.
    std::string horizontal(int from, int to, bool wrap_pending) const {
        if (from == to && !wrap_pending) return "";
        std::string absolute = profile.hpa ? csi(std::to_string(to + 1), 'G') : lacking();
        std::string from_start = "\r" + (to == 0 ? "" : counted(to, 'C'));
        if (to > from) return shortest({absolute, counted(to - from, 'C'), from_start});
        if (to == from) return shortest({absolute, from_start});
        std::string backspaces = wrap_pending ? lacking() : std::string(static_cast<size_t>(from - to), '\b');
        return shortest({absolute, counted(from - to, 'D'), backspaces, from_start});
    }

    std::string vertical(int from, int to, bool wrap_pending) const {
        if (from == to) return "";
        std::string absolute = profile.vpa ? csi(std::to_string(to + 1), 'd') : lacking();
        std::string relative = to > from ? counted(to - from, 'B') : counted(from - to, 'A');
        std::string line_feed = to == from + 1 && !wrap_pending ? "\n" : lacking();
        return shortest({absolute, relative, line_feed});
    }

    std::string move(int to_row, int to_column) const {
        if (to_row == row && to_column == column && !pending_wrap) return "";
        std::string absolute = to_column == 0 ? (to_row == 0 ? csi("", 'H') : csi(std::to_string(to_row + 1), 'H'))
                                              : csi(std::to_string(to_row + 1) + ";" + std::to_string(to_column + 1), 'H');
        std::string relative = vertical(row, to_row, pending_wrap) + horizontal(column, to_column, pending_wrap);
        std::string from_start = "\r" + vertical(row, to_row, false) + (to_column == 0 ? "" : horizontal(0, to_column, false));
        return shortest({absolute, relative, from_start});
    }

    void move_to(int to_row, int to_column) {
        out += move(to_row, to_column);
        row = to_row;
        column = to_column;
        pending_wrap = false;
    }
    void set_pen(const ShownCell& wanted) {
        out += pen_change(wanted);
        pen = as_seen(pen, wanted);
    }
    // For a blank, the pen of the glyph drawn after it instead, where that
    // fills the blank alike and saves a change of pen.
    void set_pen(const ShownCell& wanted, const ShownCell* next) {
        bool fills_alike = next != nullptr && shown_blank(wanted) && next->reverse == wanted.reverse &&
                           !next->underline && shown_fill(*next) == shown_fill(wanted) &&
                           own_fill(*next) == own_fill(wanted);
        if (fills_alike) {
            Painter two_steps = *this;
            two_steps.out.clear();
            two_steps.set_pen(wanted);
            two_steps.set_pen(*next);
            std::string at_once = pen_change(*next);
            if (at_once.size() <= two_steps.out.size()) {
                out += at_once;
                pen = as_seen(pen, *next);
                return;
            }
        }
        set_pen(wanted);
    }
    void put(const ShownCell& cell) {
        out += cell.glyph;
        if (column == COLUMNS - 1)
            pending_wrap = true;
        else
            ++column;
    }
};

// The cells from the cursor up to the column (of the row the cursor is
// on) sent again, each blank in the pen of the glyph after it where that
// saves a change.
void rewrite(Painter* p, const Grid& after, int column) {
    for (int c = p->column; c < column; ++c) {
        const ShownCell& cell = cell_of(after, p->row, c);
        p->set_pen(cell, c + 1 < column ? &cell_of(after, p->row, c + 1) : nullptr);
        p->put(cell);
    }
}

// What rewriting up to the column takes, the pen then for wanted; empty when it cannot.
std::string rewriting(const Painter& p, const Grid& after, int column, const ShownCell& wanted,
                      const ShownCell* next) {
    if (p.pending_wrap || p.column >= column) return "";
    Painter trial = p;
    trial.out.clear();
    rewrite(&trial, after, column);
    trial.set_pen(wanted, next);
    return trial.out;
}

// The next glyph (not a blank) from the column on in the row that is to be drawn.
const ShownCell* next_glyph(const Grid& shown, const Grid& want, int row, int column, int end = COLUMNS) {
    for (int c = column; c < end; ++c) {
        const ShownCell& x = cell_of(want, row, c);
        if (!shown_blank(x) && !alike(x, cell_of(shown, row, c))) return &x;
    }
    return nullptr;
}

// Brings every cell of the row that does not show as after to it, and the
// cursor to where after has it.
void draw_changes(Painter* p, const Grid& shown, const ScreenPicture& after, const ScreenPicture& before) {
    const Grid& want = after.cells;
    for (int row = 0; row < ROWS; ++row) {
        auto changed = [&](int c) { return !alike(cell_of(want, row, c), cell_of(shown, row, c)); };
        for (int column = 0; column < COLUMNS; ++column) {
            if (!changed(column)) continue;
            const ShownCell& cell = cell_of(want, row, column);
            // A run of blanks in one fill (unchanged ones among them too)
            // may be erased, in place of the changed ones and moves over the rest.
            auto erasable = [&](int c) {
                const ShownCell& x = cell_of(want, row, c);
                return shown_blank(x) && !x.reverse && x.background == cell.background &&
                       (p->profile.bce || x.background < 0);
            };
            if (erasable(column)) {
                int run = 0, end = column;
                std::string by_sending;
                for (; end < COLUMNS && erasable(end); ++end) {
                    if (!changed(end)) continue;
                    if (end > column + run) by_sending += p->horizontal(column + run, end, false);
                    by_sending += " ";
                    run = end + 1 - column;
                }
                std::string erasing = end == COLUMNS && p->profile.el ? csi("", 'K')
                                      : p->profile.ech              ? counted(run, 'X')
                                                                    : "";
                if (erasing == csi("", 'K')) run = COLUMNS - column;
                std::string past = erasing == csi("", 'K') ? "" : counted(run, 'C');
                if (run > 1 && !erasing.empty() && erasing.size() + past.size() < by_sending.size()) {
                    p->move_to(row, column);
                    p->set_pen(cell, next_glyph(shown, want, row, column + run));
                    p->out += erasing;
                    column += run - 1;
                    continue;
                }
            }
            const ShownCell* next = next_glyph(shown, want, row, column + 1);
            Painter moved = *p;
            moved.out.clear();
            moved.move_to(row, column);
            moved.set_pen(cell, next);
            std::string by_rewriting = p->row == row ? rewriting(*p, want, column, cell, next) : "";
            if (!by_rewriting.empty() && by_rewriting.size() < moved.out.size())
                rewrite(p, want, column);
            else
                p->move_to(row, column);
            p->set_pen(cell, next);
            p->put(cell);
        }
    }
    if (after.cursor.visible) p->move_to(after.cursor.row, after.cursor.column);
    if (after.cursor.visible != before.cursor.visible)
        p->out += after.cursor.visible ? p->profile.show_cursor : p->profile.hide_cursor;
}

Painter start(const ScreenPicture& before, const TerminalProfile& profile) {
    // Where the cursor waits at the last column, a wrap may be pending.
    return Painter{profile, before.cursor.row, before.cursor.column, before.cursor.column == COLUMNS - 1,
                   before.pen, ""};
}

std::string cell_by_cell(const ScreenPicture& before, const ScreenPicture& after, const TerminalProfile& profile) {
    Painter p = start(before, profile);
    draw_changes(&p, before.cells, after, before);
    return p.out;
}

// The clear leaves every cell blank in the pen's background where the
// entry has bce, else in the terminal's own, which the pen is brought to
// first so that any terminal shows the same.
std::string cleared(const ScreenPicture& before, const ScreenPicture& after, const TerminalProfile& profile,
                    int background) {
    Painter p = start(before, profile);
    ShownCell fill = blank_cell();
    fill.background = background;
    p.set_pen(fill);
    p.out += profile.clear;
    p.row = p.column = 0;
    p.pending_wrap = false;
    ShownCell erased = p.pen;
    erased.glyph = " ";
    erased.bold = erased.blink = erased.reverse = erased.underline = erased.dim = false;
    Grid shown(ROWS, std::vector<ShownCell>(COLUMNS, erased));
    draw_changes(&p, shown, after, before);
    return p.out;
}

std::string clear_and_repaint(const ScreenPicture& before, const ScreenPicture& after,
                              const TerminalProfile& profile) {
    std::set<int> backgrounds = {-1};
    if (profile.bce)
        for (const auto& row : after.cells)
            for (const ShownCell& c : row)
                if (shown_blank(c) && !c.reverse) backgrounds.insert(c.background);
    std::string best;
    for (int background : backgrounds) {
        std::string stream = cleared(before, after, profile, background);
        if (best.empty() || stream.size() < best.size()) best = stream;
    }
    return best;
}

}  // namespace

TerminalProfile terminal_profile(const std::string& term) {
    TerminalProfile p;
    TerminalCaps caps;
    if (caps_load(term.c_str(), &caps) != CAPS_OK) return p;
    p.ech = !caps.ech.empty();
    p.el = !caps.el.empty();
    p.hpa = !caps.hpa.empty();
    p.vpa = !caps.vpa.empty();
    p.bce = caps.bce || caps.depth == COLOURS_NONE;
    // Terminals that end standout with SGR 27 take ECMA-48's other ends of an attribute too.
    p.attribute_offs = caps.rmso == "\x1b[27m";
    p.clear = caps.clear;
    p.show_cursor = caps.cnorm;
    p.hide_cursor = caps.civis;
    return p;
}

std::vector<EstimatedStream> estimated_streams(const ScreenPicture& before, const ScreenPicture& after,
                                               const TerminalProfile& profile) {
    return {{"cells", cell_by_cell(before, after, profile)}, {"clear", clear_and_repaint(before, after, profile)}};
}

size_t cells_changed(const ScreenPicture& before, const ScreenPicture& after) {
    size_t n = 0;
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column)
            n += !alike(cell_of(after.cells, row, column), cell_of(before.cells, row, column));
    return n;
}

std::string replay_difference(const std::string& shown_so_far, const std::string& stream,
                              const ScreenPicture& after, const TerminalProfile& profile) {
    ScreenModel model;
    model.play(shown_so_far);
    const std::string unknown = model.unknown();
    const int scrolled = model.scrolled();
    model.play(stream);
    if (model.unknown() != unknown) return "a sequence the terminal does not know: " + model.unknown();
    if (model.scrolled() != scrolled) return "the screen scrolled";
    std::string cells = screen_difference(model.cells(), after.cells);
    if (!cells.empty()) return cells;
    ShownCursor at = model.cursor();
    // Without civis and cnorm the cursor shows however the program asks.
    if (!profile.hide_cursor.empty() && at.visible != after.cursor.visible) return "the cursor's visibility";
    if (after.cursor.visible && (at.row != after.cursor.row || at.column != after.cursor.column))
        return "the cursor at " + std::to_string(at.row) + "," + std::to_string(at.column);
    return "";
}

MinimumStream minimum_stream(const std::string& shown_so_far, const ScreenPicture& before,
                             const ScreenPicture& after, const TerminalProfile& profile) {
    MinimumStream result = {cells_changed(before, after), 0, "", ""};
    for (const EstimatedStream& s : estimated_streams(before, after, profile)) {
        std::string wrong = replay_difference(shown_so_far, s.bytes, after, profile);
        if (!wrong.empty()) {
            result.failures += (result.failures.empty() ? "" : "; ") + s.strategy + ": " + wrong;
            continue;
        }
        if (result.strategy.empty() || s.bytes.size() < result.bytes) {
            result.bytes = s.bytes.size();
            result.strategy = s.strategy;
        }
    }
    return result;
}
