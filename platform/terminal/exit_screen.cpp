/*
 * Turns the screen held in a VideoBuffer into UTF-8 text with SGR escape sequences. A first pass
 * finds the last row with anything visible; a second writes the rows down to it, each cut after
 * its last visible cell. A new escape is written only where the style changes.
 */
#include "platform/terminal/exit_screen.h"

#include "platform/common/cp437.h"

namespace {

bool blank_glyph(uint8_t c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

// A blank on a background colour still shows: 0x20 with attribute 0x17 counts, with 0x07 it does
// not.
bool visible(const VideoBuffer& buffer, size_t cell) {
    return !blank_glyph(video_char(&buffer, cell)) || (video_attribute(&buffer, cell) & 0x70) != 0;
}

// The leading 0 resets everything, so each sequence states the whole style.
void append_sgr(std::string* out, const CellStyle& s, ColourDepth depth) {
    *out += "\x1b[0";
    if (s.bold) *out += ";1";
    if (s.dim) *out += ";2";
    if (s.underline) *out += ";4";
    if (s.blink) *out += ";5";
    if (s.reverse) *out += ";7";
    if (depth != COLOURS_NONE) {
        // Foreground 12 gives 90 + 4 = 94.
        int fg = s.foreground < 8 ? 30 + s.foreground : 90 + (s.foreground - 8);
        // Appended piece by piece: "text" + std::string draws a false -Wrestrict from g++ 12 at -O3.
        out->append(";").append(std::to_string(fg)).append(";").append(std::to_string(40 + s.background));
    }
    *out += "m";
}

// Leaves out hidden, which append_sgr does not write: such a cell is printed as a space.
bool same_style(const CellStyle& a, const CellStyle& b) {
    return a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
           a.dim == b.dim && a.blink == b.blink && a.underline == b.underline && a.reverse == b.reverse;
}

}  // namespace

std::string exit_screen_text(const VideoBuffer& buffer, ColourDepth depth, int terminal_columns) {
    int width =
        terminal_columns < 0 ? 0 : (terminal_columns > SCREEN_COLUMNS ? SCREEN_COLUMNS : terminal_columns);
    int rows = 0;
    for (int row = 0; row < SCREEN_ROWS; ++row)
        for (int column = 0; column < width; ++column)
            if (visible(buffer, static_cast<size_t>(row * SCREEN_COLUMNS + column))) rows = row + 1;

    std::string out;
    for (int row = 0; row < rows; ++row) {
        size_t first = static_cast<size_t>(row * SCREEN_COLUMNS);
        int end = 0;
        for (int column = 0; column < width; ++column)
            if (visible(buffer, first + column)) end = column + 1;
        bool styled = false;
        CellStyle last = {};
        for (int column = 0; column < end; ++column) {
            CellStyle s = attribute_style(video_attribute(&buffer, first + column), depth);
            // last starts all zero, which equals a real style such as 0x07 without colours, so
            // styled forces the row's first escape.
            if (!styled || !same_style(s, last)) append_sgr(&out, s, depth);
            styled = true;
            last = s;
            char utf8[4];
            char32_t glyph = s.hidden ? U' ' : cp437_to_unicode(video_char(&buffer, first + column));
            out.append(utf8, static_cast<size_t>(utf8_encode(glyph, utf8)));
        }
        // Reset before the line break, so that a background cannot spread into the next line.
        if (styled) out += "\x1b[0m";
        out += "\r\n";
    }
    return out;
}
