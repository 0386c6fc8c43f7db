/*
 * Weighs ways of getting the same cells onto the terminal by building or pricing the bytes of
 * each. Trials run on copies of the pen, and only the winner is appended to the scene's output and
 * written into its terminal state, so that state matches the bytes at each return. erase_run picks
 * a style with blank_pen and goes to its start through reach, which tries rewrite_to before
 * move_to. clear_screen sets the repaint fields that needs_drawing reads, so in a repaint it has
 * to run before cells are weighed.
 */
#include "platform/terminal/render/update_choices.h"

namespace {

bool has_attributes(const CellStyle& s) { return s.bold || s.dim || s.blink || s.underline || s.reverse; }

// What moving there takes, the pen as it is then. Terminals without
// msgr may garble a move made in standout modes, so those go first.
std::string move(const UpdateScene& scene, int row, int column, Pen* pen) {
    std::string moved;
    // The reset is recorded in the caller's pen, so a trial has to pass a copy, as rewrite_to
    // does, while move_to passes the real one.
    if (!scene.caps.msgr && pen->known && has_attributes(pen->style)) pen_reset(pen, scene.caps, &moved);
    return moved + cursor_move(scene.caps, scene.terminal->cursor, row, column);
}

// The pen a cell is drawn in, given the pen before it.
CellStyle drawing_style(const UpdateScene& scene, size_t cell, const Pen& pen) {
    CellStyle wanted = wanted_style(scene, cell);
    return wanted_blank(scene, cell) ? blank_pen(wanted, pen, scene.caps.depth) : wanted;
}

}  // namespace

CellStyle blank_pen(const CellStyle& wanted, const Pen& pen, ColourDepth depth, const CellStyle* next) {
    // An unknown pen has nothing worth keeping, so the whole wanted style is used.
    if (!pen.known) return wanted;
    // With the pen on background 0, a blank on 1 and a next glyph of 14 on 1, the blank is drawn
    // in 14 on 1 and the glyph then finds its pen ready.
    if (next != nullptr && blanks_alike(*next, wanted, depth) && !blanks_alike(pen.style, wanted, depth)) {
        CellStyle s = *next;
        s.hidden = wanted.hidden;
        return s;
    }
    CellStyle s = pen.style;
    s.reverse = wanted.reverse;
    s.underline = wanted.underline;
    s.hidden = wanted.hidden;
    // With plain_colours both colours come from wanted. Otherwise only the one that fills the
    // blank does: a pen of 14 on 0 and a blank of 7 on 1 give 14 on 1.
    if (depth != COLOURS_NONE && pen.plain_colours) {
        s.foreground = wanted.foreground;
        s.background = wanted.background;
    } else if (wanted.reverse) {
        s.foreground = wanted.foreground;
    } else {
        s.background = wanted.background;
    }
    return s;
}

// Leaves *style untouched when it returns false, so the result has to be checked before the style
// is used.
bool next_glyph(const UpdateScene& scene, int row, int column, int columns, CellStyle* style) {
    for (int c = column; c < columns; ++c) {
        size_t cell = cell_at(row, c);
        if (!needs_drawing(scene, cell) || wanted_blank(scene, cell)) continue;
        *style = wanted_style(scene, cell);
        return true;
    }
    return false;
}

void move_to(UpdateScene* scene, int row, int column) {
    CursorSpot& at = scene->terminal->cursor;
    if (at.known && at.row == row && at.column == column) return;
    *scene->out += move(*scene, row, column, &scene->terminal->pen);
    at = CursorSpot{true, row, column};
}

// Returns false with nothing sent or changed, so that reach can fall back on moving.
bool rewrite_to(UpdateScene* scene, int row, int column, const CellStyle& style) {
    TerminalState& terminal = *scene->terminal;
    const CursorSpot& at = terminal.cursor;
    if (!at.known || at.row != row || at.column >= column || column - at.column > LONGEST_REWRITE) return false;
    std::string rewritten;
    Pen pen = terminal.pen;
    for (int c = at.column; c < column; ++c) {
        // Each style depends on the pen the cell before it left, so the trial pen is carried along
        // the row.
        CellStyle s = drawing_style(*scene, cell_at(row, c), pen);
        pen_set(&pen, s, scene->caps, &rewritten);
        append_cell_glyph(*scene, cell_at(row, c), s, &pen, &rewritten);
    }
    pen_set(&pen, style, scene->caps, &rewritten);
    // Both prices include ending in style, and a tie goes to moving. Three letters in a pen that
    // already fits cost 3 bytes and beat a 4-byte move.
    Pen moved_pen = terminal.pen;
    size_t by_moving = move(*scene, row, column, &moved_pen).size() + pen_cost(moved_pen, style, scene->caps);
    if (rewritten.size() >= by_moving) return false;
    *scene->out += rewritten;
    terminal.pen = pen;
    terminal.cursor.column = column;
    return true;
}

void reach(UpdateScene* scene, int row, int column, const CellStyle& style) {
    if (rewrite_to(scene, row, column, style)) return;
    // The move goes first because it may reset the pen, which would undo a style set before it.
    move_to(scene, row, column);
    pen_set(&scene->terminal->pen, style, scene->caps, scene->out);
}

// On false nothing is sent and *next is not set. The cell at column is expected to need drawing.
bool erase_run(UpdateScene* scene, int row, int column, int columns, int* next) {
    const TerminalCaps& caps = scene->caps;
    const TerminalState& terminal = *scene->terminal;
    size_t first = cell_at(row, 0);
    if (!wanted_blank(*scene, first + column)) return false;
    CellStyle after;
    bool glyph_follows = next_glyph(*scene, row, column + 1, columns, &after);
    CellStyle style =
        blank_pen(wanted_style(*scene, first + column), terminal.pen, caps.depth, glyph_follows ? &after : nullptr);
    if (!erasable(caps, style)) return false;
    // Blanks that need drawing, and blanks between them that already look
    // erased, all filled alike.
    auto in_run = [&](int c) {
        return wanted_blank(*scene, first + c) && erased_look(caps, wanted_style(*scene, first + c), style);
    };
    // With blanks at 10 to 30, of which 10 to 20 need drawing, and a glyph at 31, end becomes 31
    // and last_needed 20, so 11 cells are erased. If the blanks reached column 80 and EL applied,
    // it would be 70.
    int end = column, last_needed = column;
    while (end < columns && in_run(end) && !would_scroll(*scene, row, end)) {
        if (needs_drawing(*scene, first + end)) last_needed = end;
        ++end;
    }
    // Blanks from the cursor up to here that already look erased go too, saving the move.
    const CursorSpot& at = terminal.cursor;
    if (at.known && at.row == row && at.column < column) {
        int back = column;
        while (back > at.column && in_run(back - 1) && !needs_drawing(*scene, first + back - 1)) --back;
        // Going back pays only if it reaches the cursor; stopping short would still need a move.
        if (back == at.column) column = back;
    }
    // Where the run goes on to the line's end (the page's is the terminal's), EL ends it.
    bool to_line_end = end >= columns && columns >= terminal.columns && !caps.el.empty();
    int count = (to_line_end ? columns : last_needed + 1) - column;
    if (count < 2) return false;
    // Sending them: each blank that needs it, and a move over each gap.
    size_t by_sending = 0;
    for (int c = column; c <= last_needed;) {
        if (needs_drawing(*scene, first + c)) {
            ++by_sending;
            ++c;
            continue;
        }
        // This scan has no bound of its own: last_needed needs drawing and stops it.
        int gap_end = c;
        while (!needs_drawing(*scene, first + gap_end)) ++gap_end;
        by_sending += cursor_move(caps, CursorSpot{true, row, c}, row, gap_end).size();
        c = gap_end;
    }
    std::string erasing = to_line_end ? caps.el : caps_expand(caps.ech, count);
    if (erasing.empty()) return false;
    // Erasing leaves the cursor where it was, so ECH is also charged for the move past the run. At
    // 5 bytes for each of the two, 20 blanks are erased for 10 bytes, but 10 blanks are sent as
    // they are.
    size_t past = to_line_end ? 0 : cursor_move(caps, CursorSpot{true, row, column}, row, column + count).size();
    if (erasing.size() + past >= by_sending) return false;
    reach(scene, row, column, style);
    *scene->out += erasing;
    // Cells that already looked right are marked too, as their bytes may still differ from those
    // in sent.
    for (int i = 0; i < count; ++i) shown_cell_sent(scene->screen, first + column + i);
    *next = column + count;
    return true;
}

void clear_screen(UpdateScene* scene, int rows, int columns) {
    const TerminalCaps& caps = scene->caps;
    TerminalState& terminal = *scene->terminal;
    scene->repaint = true;
    *scene->out += caps.sgr0;  // the whole reset once, with what it sets beside the colours
    // The line-drawing set is off after it where it holds rmacs (as xterm's and screen's do).
    bool ends_line_set = !caps.rmacs.empty() && caps.sgr0.find(caps.rmacs) != std::string::npos;
    terminal.pen = Pen{true, true, shown_style(CellStyle{}, caps), static_cast<int8_t>(ends_line_set ? 0 : -1)};
    terminal.cursor = CursorSpot{false, 0, 0};
    // Without a clear, cleared stays false and the cursor unknown, so each cell is drawn.
    if (caps.clear.empty()) return;
    int count[8] = {};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            CellStyle style = wanted_style(*scene, cell_at(row, column));
            if (wanted_blank(*scene, cell_at(row, column)) && erasable(caps, style)) ++count[style.background & 7];
        }
    int commonest = 0;
    // On a tie the lower background number wins.
    for (int b = 1; b < 8; ++b)
        if (count[b] > count[commonest]) commonest = b;
    bool larger = terminal.rows > rows || terminal.columns > columns;
    if (count[commonest] > 0 && !(larger && caps.depth != COLOURS_NONE)) {
        scene->clear_style = CellStyle{};
        scene->clear_style.background = static_cast<uint8_t>(commonest);
        // The pen has to be set before the clear, which fills the screen with the background
        // current at that moment.
        if (caps.depth != COLOURS_NONE) pen_set(&terminal.pen, scene->clear_style, caps, scene->out);
        scene->cleared = true;
    }
    *scene->out += caps.clear;
    terminal.cursor = CursorSpot{true, 0, 0};
}

// Uses the full wanted style even on a blank, because the typed glyph will need the foreground
// that blank_pen may leave out.
void pen_for_typing(UpdateScene* scene, int row, int column) {
    pen_set(&scene->terminal->pen, wanted_style(*scene, cell_at(row, column)), scene->caps, scene->out);
}
