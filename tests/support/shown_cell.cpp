/*
 * Compares screens by what the eye sees rather than field by field. screen_difference walks both
 * screens row by row and stops at the first pair of cells looks_same turns down; that goes by
 * shown_fill for two blanks and by glyph and same_style for others.
 */
#include "tests/support/shown_cell.h"

#include <algorithm>

bool same_style(const ShownCell& a, const ShownCell& b) {
    return a.foreground == b.foreground && a.background == b.background && a.bold == b.bold && a.dim == b.dim &&
           a.blink == b.blink && a.reverse == b.reverse && a.underline == b.underline;
}

bool shown_blank(const ShownCell& c) { return c.glyph == " " && !c.underline; }

int shown_fill(const ShownCell& c) {
    // A reverse blank with foreground 4 is filled with 4, one with -1 with 7.
    if (c.reverse) return c.foreground < 0 ? 7 : c.foreground;
    return c.background < 0 ? 0 : c.background;
}

bool looks_same(const ShownCell& a, const ShownCell& b) {
    if (shown_blank(a) && shown_blank(b)) return shown_fill(a) == shown_fill(b);
    // Here -1 and 0 do differ as backgrounds, though two blanks on them look the same.
    return a.glyph == b.glyph && same_style(a, b);
}

std::string screen_difference(const std::vector<std::vector<ShownCell>>& a,
                              const std::vector<std::vector<ShownCell>>& b) {
    ShownCell none;
    // A ShownCell starts with an empty glyph, which shown_blank would not take as a blank.
    none.glyph = " ";
    auto at = [&](const std::vector<std::vector<ShownCell>>& s, size_t row, size_t column) -> const ShownCell& {
        return row < s.size() && column < s[row].size() ? s[row][column] : none;
    };
    for (size_t row = 0; row < std::max(a.size(), b.size()); ++row) {
        size_t columns = std::max(row < a.size() ? a[row].size() : 0, row < b.size() ? b[row].size() : 0);
        for (size_t column = 0; column < columns; ++column) {
            const ShownCell &x = at(a, row, column), &y = at(b, row, column);
            if (!looks_same(x, y))
                return "row " + std::to_string(row) + " column " + std::to_string(column) + ": \"" + x.glyph +
                       "\" " + std::to_string(x.foreground) + "/" + std::to_string(x.background) + " against \"" +
                       y.glyph + "\" " + std::to_string(y.foreground) + "/" + std::to_string(y.background);
        }
    }
    return "";
}
