#include "platform/terminal/render/exit_screen.h"

#include "platform/terminal/render/screen_writer.h"
#include "platform/terminal/render/pen.h"

namespace {

bool blank_glyph(uint8_t c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

bool visible(const VideoBuffer& buffer, size_t cell) {
    return !blank_glyph(video_char(&buffer, cell)) || (video_attribute(&buffer, cell) & 0x70) != 0;
}

}  // namespace

std::string exit_screen_text(const VideoBuffer& buffer, const TerminalCaps& caps, int terminal_columns) {
    int width =
        terminal_columns < 0 ? 0 : (terminal_columns > SCREEN_COLUMNS ? SCREEN_COLUMNS : terminal_columns);
    int rows = 0;
    for (int row = 0; row < SCREEN_ROWS; ++row)
        for (int column = 0; column < width; ++column)
            if (visible(buffer, static_cast<size_t>(row * SCREEN_COLUMNS + column))) rows = row + 1;

    std::string out;
    Pen pen = unknown_pen();
    for (int row = 0; row < rows; ++row) {
        size_t first = static_cast<size_t>(row * SCREEN_COLUMNS);
        int end = 0;
        for (int column = 0; column < width; ++column)
            if (visible(buffer, first + column)) end = column + 1;
        for (int column = 0; column < end; ++column) {
            CellStyle s = attribute_style(video_attribute(&buffer, first + column), caps.depth);
            pen_set(&pen, s, caps, &out);
            append_glyph(s.hidden ? 0x20 : video_char(&buffer, first + column), caps, &pen, &out);
        }
        // The rest of the line and the prompt after it in the terminal's own colours.
        if (end > 0) pen_reset(&pen, caps, &out);
        out += "\r\n";
    }
    // The line-drawing set as the program's own screen had it set up, and off again at the prompt.
    if (caps.charset == CHARSET_TABLE && rows > 0) {
        end_line_set(&pen, caps, &out);
        out = caps.enacs + out;
    }
    return out;
}
