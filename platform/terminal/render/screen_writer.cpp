#include "platform/terminal/render/screen_writer.h"

namespace {

enum { LONGEST_REWRITE = 16 };  // unchanged cells worth sending again instead of moving

bool has_attributes(const CellStyle& s) { return s.bold || s.dim || s.blink || s.underline || s.reverse; }

struct Writer {
    ShownScreen* screen;
    const TerminalCaps& caps;
    const GlyphTable& glyphs;
    TerminalState* terminal;
    std::string* out;
    bool repaint = false;     // the terminal shows none of the page
    bool cleared = false;     // the repaint began with a clear, in clear_style
    CellStyle clear_style{};

    CellStyle style_of(size_t cell) const {
        return shown_style(attribute_style(cell_attribute(screen->wanted, cell), caps.depth), caps);
    }
    CellStyle shown_style_of(size_t cell) const {
        return shown_style(attribute_style(cell_attribute(screen->sent, cell), caps.depth), caps);
    }
    static bool blank(uint8_t character, const CellStyle& s) { return s.hidden || blank_glyph(character); }
    bool blank_at(size_t cell) const { return blank(cell_char(screen->wanted, cell), style_of(cell)); }

    // Erasing gives blanks in the current background and no attributes
    // (where the terminal erases in the current background at all).
    bool erasable(const CellStyle& s) const {
        return !s.reverse && !s.underline && (caps.depth == COLOURS_NONE || caps.bce);
    }
    bool erased_look(const CellStyle& s, const CellStyle& erased_with) const {
        return erasable(s) && (caps.depth == COLOURS_NONE || s.background == erased_with.background);
    }

    // Whether the terminal's copy already looks like the page: blanks look
    // alike whatever their foreground.
    bool looks_shown(size_t cell) const {
        if (!shown_cell_changed(*screen, cell)) return true;
        CellStyle had = shown_style_of(cell), want = style_of(cell);
        bool was_blank = blank(cell_char(screen->sent, cell), had), is_blank = blank_at(cell);
        if (was_blank != is_blank) return false;
        if (!is_blank) return cell_char(screen->sent, cell) == cell_char(screen->wanted, cell) && same_pen(had, want, caps.depth);
        if (had.reverse != want.reverse || had.underline != want.underline) return false;
        if (caps.depth == COLOURS_NONE) return true;
        return want.reverse ? had.foreground == want.foreground : had.background == want.background;
    }

    void glyph(size_t cell, const CellStyle& style, Pen* pen, std::string* into) const {
        // A blank goes out as the space it looks like.
        uint8_t character = cell_char(screen->wanted, cell);
        append_glyph(blank(character, style) ? 0x20 : character, glyphs, caps, pen, into);
    }

    // What moving there takes, the pen as it is then. Terminals without
    // msgr may garble a move made in standout modes, so those go first.
    std::string move(int row, int column, Pen* pen) const {
        std::string moved;
        if (!caps.msgr && pen->known && has_attributes(pen->style)) pen_reset(pen, caps, &moved);
        return moved + cursor_move(caps, terminal->cursor, row, column);
    }

    void move_to(int row, int column) {
        CursorSpot& at = terminal->cursor;
        if (at.known && at.row == row && at.column == column) return;
        *out += move(row, column, &terminal->pen);
        at = CursorSpot{true, row, column};
    }

    // Sends the cells between the cursor and the next change again when
    // that is shorter than moving over them.
    bool rewrite_to(int row, int column, const CellStyle& target) {
        const CursorSpot& at = terminal->cursor;
        if (!at.known || at.row != row || at.column >= column || column - at.column > LONGEST_REWRITE) return false;
        std::string rewritten;
        Pen pen = terminal->pen;
        size_t first = static_cast<size_t>(row) * SCREEN_COLUMNS;
        for (int c = at.column; c < column; ++c) {
            CellStyle s = style_of(first + c);
            pen_set(&pen, s, caps, &rewritten);
            glyph(first + c, s, &pen, &rewritten);
        }
        pen_set(&pen, target, caps, &rewritten);
        Pen moved_pen = terminal->pen;
        size_t by_moving = move(row, column, &moved_pen).size() + pen_cost(moved_pen, target, caps);
        if (rewritten.size() >= by_moving) return false;
        *out += rewritten;
        terminal->pen = pen;
        terminal->cursor.column = column;
        return true;
    }

    // The cursor on the cell and the pen in its style.
    void reach(int row, int column, const CellStyle& style) {
        if (rewrite_to(row, column, style)) return;
        move_to(row, column);
        pen_set(&terminal->pen, style, caps, out);
    }

    void draw(int row, int column) {
        size_t cell = static_cast<size_t>(row) * SCREEN_COLUMNS + column;
        CellStyle style = style_of(cell);
        reach(row, column, style);
        glyph(cell, style, &terminal->pen, out);
        shown_cell_sent(screen, cell);
        // At the terminal's last column the cursor may wait to wrap: where
        // it is depends on the terminal, so only an absolute move follows.
        if (column + 1 >= terminal->columns)
            terminal->cursor.known = false;
        else
            terminal->cursor.column = column + 1;
    }

    // Erases a run of blanks from the cell on, all in one erasable style,
    // where that is shorter than sending the ones that need it and moving
    // over the rest. True when the run is done with.
    bool erase_run(int row, int column, int columns) {
        size_t first = static_cast<size_t>(row) * SCREEN_COLUMNS;
        CellStyle style = style_of(first + column);
        if (!blank_at(first + column) || !erasable(style)) return false;
        // Cells that need drawing, and blanks between them that already look erased.
        int end = column, last_needed = column;
        while (end < columns && blank_at(first + end) && !would_scroll(row, end)) {
            bool needed = needs_drawing(first + end);
            if (needed ? !same_pen(style_of(first + end), style, caps.depth)
                       : !erased_look(style_of(first + end), style))
                break;
            if (needed) last_needed = end;
            ++end;
        }
        // Blanks from the cursor up to here that already look erased go too, saving the move.
        const CursorSpot& at = terminal->cursor;
        if (at.known && at.row == row && at.column < column) {
            int back = column;
            while (back > at.column && blank_at(first + back - 1) && !needs_drawing(first + back - 1) &&
                   erased_look(style_of(first + back - 1), style))
                --back;
            if (back == at.column) column = back;
        }
        int count = last_needed + 1 - column;
        if (count < 2) return false;
        // Sending them: each blank that needs it, and a move over each gap.
        size_t by_sending = 0;
        for (int c = column; c <= last_needed;) {
            if (needs_drawing(first + c)) {
                ++by_sending;
                ++c;
                continue;
            }
            int gap_end = c;
            while (!needs_drawing(first + gap_end)) ++gap_end;
            by_sending += cursor_move(caps, CursorSpot{true, row, c}, row, gap_end).size();
            c = gap_end;
        }
        bool to_line_end = column + count >= terminal->columns && !caps.el.empty();
        std::string erasing = to_line_end ? caps.el : caps_expand(caps.ech, count);
        if (erasing.empty()) return false;
        size_t past = to_line_end ? 0 : cursor_move(caps, CursorSpot{true, row, column}, row, column + count).size();
        if (erasing.size() + past >= by_sending) return false;
        reach(row, column, style);
        *out += erasing;
        for (int i = 0; i < count; ++i) shown_cell_sent(screen, first + column + i);
        next_column = column + count;
        return true;
    }
    int next_column = 0;  // where the row goes on after an erased run

    bool needs_drawing(size_t cell) const {
        if (!repaint) return !looks_shown(cell);
        return !cleared || !(blank_at(cell) && erased_look(style_of(cell), clear_style));
    }

    // Writing the last cell of a terminal that wraps at once would scroll it.
    bool would_scroll(int row, int column) const {
        return caps.am && !caps.xenl && row == terminal->rows - 1 && column == terminal->columns - 1;
    }

    // A clear leaves blanks in the current background: the commonest one
    // among the blank cells, so that they need nothing more. On a terminal
    // larger than the page the clear keeps the terminal's own background,
    // which is all the rest of it ever shows.
    void clear(int rows, int columns) {
        repaint = true;
        *out += caps.sgr0;  // the whole reset once, with what it sets beside the colours
        // The line-drawing set is off after it where it holds rmacs (as xterm's and screen's do).
        bool ends_line_set = !caps.rmacs.empty() && caps.sgr0.find(caps.rmacs) != std::string::npos;
        terminal->pen = Pen{true, true, shown_style(CellStyle{}, caps), static_cast<int8_t>(ends_line_set ? 0 : -1)};
        terminal->cursor = CursorSpot{false, 0, 0};
        if (caps.clear.empty()) return;
        int count[8] = {};
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                size_t cell = static_cast<size_t>(row) * SCREEN_COLUMNS + column;
                if (blank_at(cell) && erasable(style_of(cell))) ++count[style_of(cell).background & 7];
            }
        int commonest = 0;
        for (int b = 1; b < 8; ++b)
            if (count[b] > count[commonest]) commonest = b;
        bool larger = terminal->rows > rows || terminal->columns > columns;
        if (count[commonest] > 0 && !(larger && caps.depth != COLOURS_NONE)) {
            clear_style = CellStyle{};
            clear_style.background = static_cast<uint8_t>(commonest);
            if (caps.depth != COLOURS_NONE) pen_set(&terminal->pen, clear_style, caps, out);
            cleared = true;
        }
        *out += caps.clear;
        terminal->cursor = CursorSpot{true, 0, 0};
    }
};

}  // namespace

void write_screen_update(ShownScreen* screen, const CursorWish& cursor, const TerminalCaps& caps,
                         const GlyphTable& glyphs, TerminalState* terminal, std::string* out) {
    Writer w{screen, caps, glyphs, terminal, out};
    if (!cursor.visible && terminal->cursor_shown != 0) {
        *out += caps.civis;
        terminal->cursor_shown = 0;
    }
    int rows = page_rows_shown(terminal->rows), columns = page_columns_shown(terminal->columns);
    if (screen->stale) w.clear(rows, columns);
    screen->stale = false;  // from here on, sent is what the terminal shows
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            size_t cell = static_cast<size_t>(row) * SCREEN_COLUMNS + column;
            if (!w.needs_drawing(cell) || w.would_scroll(row, column)) {
                shown_cell_sent(screen, cell);
                ++column;
                continue;
            }
            if (w.erase_run(row, column, columns)) {
                column = w.next_column;
                continue;
            }
            w.draw(row, column);
            ++column;
        }
    }
    if (cursor.visible && rows > 0 && columns > 0) {
        w.move_to(cursor.row < rows ? cursor.row : rows - 1, cursor.column < columns ? cursor.column : columns - 1);
        if (terminal->cursor_shown != 1) {
            *out += caps.cnorm;
            terminal->cursor_shown = 1;
        }
    }
}
