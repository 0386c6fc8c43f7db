#include "platform/terminal/render/exit_screen.h"

#include "platform/terminal/render/pen.h"

namespace {

bool visible(const CellPage& page, size_t cell) {
    return !blank_glyph(cell_char(page, cell)) || (cell_attribute(page, cell) & 0x70) != 0;
}

}  // namespace

std::string exit_screen_text(const CellPage& page, const TerminalCaps& caps, const GlyphTable& glyphs,
                             int terminal_columns) {
    int width = page_columns_shown(terminal_columns);
    int rows = 0;
    for (int row = 0; row < SCREEN_ROWS; ++row)
        for (int column = 0; column < width; ++column)
            if (visible(page, static_cast<size_t>(row * SCREEN_COLUMNS + column))) rows = row + 1;

    std::string out;
    Pen pen = unknown_pen();
    for (int row = 0; row < rows; ++row) {
        size_t first = static_cast<size_t>(row * SCREEN_COLUMNS);
        int end = 0;
        for (int column = 0; column < width; ++column)
            if (visible(page, first + column)) end = column + 1;
        for (int column = 0; column < end; ++column) {
            CellStyle s = attribute_style(cell_attribute(page, first + column), caps.depth);
            pen_set(&pen, s, caps, &out);
            append_glyph(s.hidden ? 0x20 : cell_char(page, first + column), glyphs, caps, &pen, &out);
        }
        // The rest of the line and the prompt after it in the terminal's own colours.
        if (end > 0) pen_reset(&pen, caps, &out);
        out += "\r\n";
    }
    // The line-drawing set as the program's own screen had it set up, and off again at the prompt.
    if (glyphs.charset == CHARSET_TABLE && rows > 0) {
        end_line_set(&pen, glyphs, caps, &out);
        out = caps.enacs + out;
    }
    return out;
}
