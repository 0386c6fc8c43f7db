/*
 * Tells how a cell looks on this terminal and whether it has to be sent. Attributes are turned
 * into styles at the terminal's colour depth before they are compared, so different attribute
 * bytes that look the same there cost nothing. needs_drawing compares wanted with sent in an
 * ordinary update, but in a repaint it goes only by what the clear left.
 */
#include "platform/terminal/render/update_scene.h"

CellStyle wanted_style(const UpdateScene& scene, size_t cell) {
    return shown_style(attribute_style(cell_attribute(scene.screen->wanted, cell), scene.caps.depth), scene.caps);
}

CellStyle sent_style(const UpdateScene& scene, size_t cell) {
    return shown_style(attribute_style(cell_attribute(scene.screen->sent, cell), scene.caps.depth), scene.caps);
}

bool blank_cell(uint8_t character, const CellStyle& style) { return style.hidden || blank_glyph(character); }

bool wanted_blank(const UpdateScene& scene, size_t cell) {
    return blank_cell(cell_char(scene.screen->wanted, cell), wanted_style(scene, cell));
}

bool blanks_alike(const CellStyle& a, const CellStyle& b, ColourDepth depth) {
    if (a.reverse != b.reverse || a.underline != b.underline) return false;
    if (depth == COLOURS_NONE) return true;
    return a.reverse ? a.foreground == b.foreground : a.background == b.background;
}

bool erasable(const TerminalCaps& caps, const CellStyle& style) {
    return !style.reverse && !style.underline && (caps.depth == COLOURS_NONE || caps.bce);
}

bool erased_look(const TerminalCaps& caps, const CellStyle& style, const CellStyle& erased_with) {
    return erasable(caps, style) && (caps.depth == COLOURS_NONE || style.background == erased_with.background);
}

namespace {

// Whether the terminal's copy already looks like the wanted cell.
bool looks_sent(const UpdateScene& scene, size_t cell) {
    const ShownScreen& screen = *scene.screen;
    if (!shown_cell_changed(screen, cell)) return true;
    CellStyle had = sent_style(scene, cell), want = wanted_style(scene, cell);
    bool was_blank = blank_cell(cell_char(screen.sent, cell), had), is_blank = blank_cell(cell_char(screen.wanted, cell), want);
    if (was_blank != is_blank) return false;
    // A blank whose foreground went from 7 to 14 on an unchanged background is not sent again.
    if (is_blank) return blanks_alike(had, want, scene.caps.depth);
    return cell_char(screen.sent, cell) == cell_char(screen.wanted, cell) && same_pen(had, want, scene.caps.depth);
}

}  // namespace

bool needs_drawing(const UpdateScene& scene, size_t cell) {
    if (!scene.repaint) return !looks_sent(scene, cell);
    return !scene.cleared ||
           !(wanted_blank(scene, cell) && erased_look(scene.caps, wanted_style(scene, cell), scene.clear_style));
}

// Tests the terminal's own last cell, so a page that ends above or left of it never meets this.
bool would_scroll(const UpdateScene& scene, int row, int column) {
    return scene.caps.am && !scene.caps.xenl && row == scene.terminal->rows - 1 &&
           column == scene.terminal->columns - 1;
}

// The style comes from the caller because blank_pen may have adapted it to the pen; hidden is kept
// there, so a hidden character still goes out as a space.
void append_cell_glyph(const UpdateScene& scene, size_t cell, const CellStyle& style, Pen* pen, std::string* out) {
    uint8_t character = cell_char(scene.screen->wanted, cell);
    append_glyph(blank_cell(character, style) ? 0x20 : character, scene.glyphs, scene.caps, pen, out);
}
