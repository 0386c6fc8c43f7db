#include "platform/terminal/render/screen_writer.h"

#include "platform/terminal/render/update_choices.h"

namespace {

void draw(UpdateScene* scene, int row, int column, int columns) {
    TerminalState& terminal = *scene->terminal;
    size_t cell = cell_at(row, column);
    CellStyle style = wanted_style(*scene, cell), next;
    // A blank leaves some freedom in its pen, so the current pen and the style of the next glyph,
    // if there is one, are taken into account.
    if (wanted_blank(*scene, cell))
        style = blank_pen(style, terminal.pen, scene->caps.depth,
                          next_glyph(*scene, row, column + 1, columns, &next) ? &next : nullptr);
    reach(scene, row, column, style);
    append_cell_glyph(*scene, cell, style, &terminal.pen, scene->out);
    shown_cell_sent(scene->screen, cell);
    // At the terminal's last column the cursor may wait to wrap: where
    // it is depends on the terminal, so only an absolute move follows.
    if (column + 1 >= terminal.columns)
        terminal.cursor.known = false;
    else
        terminal.cursor.column = column + 1;
}

// The cells the terminal does not show yet, row by row, then the cursor.
// Every cell of the part shown ends up marked as sent.
void send_cells(UpdateScene* scene, int rows, int columns, const CursorWish& cursor) {
    TerminalState* terminal = scene->terminal;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (!needs_drawing(*scene, cell_at(row, column)) || would_scroll(*scene, row, column)) {
                shown_cell_sent(scene->screen, cell_at(row, column));
                ++column;
                continue;
            }
            if (!erase_run(scene, row, column, columns, &column)) draw(scene, row, column++, columns);
        }
    }
    if (cursor.visible && rows > 0 && columns > 0) {
        int row = cursor.row < rows ? cursor.row : rows - 1, column = cursor.column < columns ? cursor.column : columns - 1;
        move_to(scene, row, column);
        pen_for_typing(scene, row, column);
        if (terminal->cursor_shown != 1) {
            *scene->out += scene->caps.cnorm;
            terminal->cursor_shown = 1;
        }
    }
}

// Whether a repaint could be shorter than bytes: none is shorter than its
// reset and clear and a byte for each glyph it must draw after them. Most
// updates are small, so the count stops once it is past them.
bool repaint_may_be_shorter(const UpdateScene& scene, int rows, int columns, size_t bytes) {
    size_t least = scene.caps.sgr0.size() + scene.caps.clear.size();
    for (int row = 0; row < rows && least < bytes; ++row)
        for (int column = 0; column < columns && least < bytes; ++column)
            least += !wanted_blank(scene, cell_at(row, column));
    return least < bytes;
}

}  // namespace

void write_screen_update(ShownScreen* screen, const CursorWish& cursor, const TerminalCaps& caps,
                         const GlyphTable& glyphs, TerminalState* terminal, std::string* out) {
    UpdateScene scene{screen, caps, glyphs, terminal, out};
    if (!cursor.visible && terminal->cursor_shown != 0) {
        *out += caps.civis;
        terminal->cursor_shown = 0;
    }
    int rows = page_rows_shown(terminal->rows), columns = page_columns_shown(terminal->columns);
    if (screen->stale) {
        clear_screen(&scene, rows, columns);
        screen->stale = false;  // from here on, sent is what the terminal shows
        send_cells(&scene, rows, columns, cursor);
        return;
    }
    // Cell by cell, or a clear and a repaint where that is shorter. Both
    // leave every cell shown marked as sent; only the terminal differs.
    const TerminalState before = *terminal;
    const size_t start = out->size();
    send_cells(&scene, rows, columns, cursor);
    size_t by_cells = out->size() - start;
    if (rows == 0 || columns == 0 || caps.clear.empty() || !repaint_may_be_shorter(scene, rows, columns, by_cells))
        return;
    TerminalState repainted = before;
    std::string painted;
    UpdateScene repaint{screen, caps, glyphs, &repainted, &painted};
    clear_screen(&repaint, rows, columns);
    send_cells(&repaint, rows, columns, cursor);
    if (painted.size() >= by_cells) return;
    out->resize(start);
    *out += painted;
    *terminal = repainted;
}
