// The bytes the screen writer sends, played on a small model of a terminal
// that follows the control sequences these terminfo entries use: after any
// run of changes and resizes, the terminal must look like the page, as far
// as it fits, and nothing beyond 80x25 may be touched. Glyphs go out as
// UTF-8, or through the table with the line-drawing set.
#include "platform/terminal/render/screen_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/common/cp437.h"

namespace {

struct ModelCell {
    std::string glyph = " ";
    int foreground = -1, background = -1;  // -1: the terminal's own
    bool bold = false, dim = false, blink = false, underline = false, reverse = false;
};

// Enough of a VT-style terminal with bce and xenl for what the writer sends.
class ModelTerminal {
  public:
    ModelTerminal(int rows, int columns) : rows_(rows), columns_(columns), cells(rows * columns) {
        for (ModelCell& c : cells) c.glyph = "#";  // what was there before: must all go
    }
    void play(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size();) i = step(bytes, i);
    }
    const ModelCell& at(int row, int column) const { return cells[row * columns_ + column]; }
    int row() const { return row_; }
    int column() const { return column_; }
    bool cursor_visible() const { return cursor_visible_; }
    std::string fault;  // the first thing the model could not follow

  private:
    size_t step(const std::string& b, size_t i) {
        unsigned char c = static_cast<unsigned char>(b[i]);
        if (c == 0x1b) return escape(b, i);
        if (c == '\b') {
            moved(row_, column_ > 0 ? column_ - 1 : 0);
            return i + 1;
        }
        if (c == '\r') {
            moved(row_, 0);
            return i + 1;
        }
        if (c == 0x0e || c == 0x0f) {  // SO, SI: G1 or G0 in use
            shifted = c == 0x0e;
            return i + 1;
        }
        if (c < 0x20) {
            note("control byte " + std::to_string(c));
            return i + 1;
        }
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        print(b.substr(i, length));
        return i + length;
    }

    size_t escape(const std::string& b, size_t i) {
        if (i + 1 >= b.size()) {
            note("cut-off escape");
            return b.size();
        }
        char next = b[i + 1];
        if (next == '(' || next == ')') {  // a character set designation, of G0 or G1
            if (i + 2 >= b.size()) {
                note("cut-off designation");
                return b.size();
            }
            (next == '(' ? g0_lines : g1_lines) = b[i + 2] == '0';
            return i + 3;
        }
        if (next == 'M') {              // reverse index
            if (row_ == 0) note("reverse index at the top scrolls");
            moved(row_ > 0 ? row_ - 1 : 0, column_);
            return i + 2;
        }
        if (next != '[') {
            note(std::string("escape ") + next);
            return i + 2;
        }
        size_t end = i + 2;
        bool private_mode = end < b.size() && b[end] == '?';
        if (private_mode) ++end;
        std::vector<int> p;
        std::string number;
        bool any = false;
        while (end < b.size() && ((b[end] >= '0' && b[end] <= '9') || b[end] == ';')) {
            if (b[end] == ';') {
                p.push_back(number.empty() ? 0 : std::stoi(number));
                number.clear();
            } else {
                number += b[end];
            }
            any = true;
            ++end;
        }
        if (any) p.push_back(number.empty() ? 0 : std::stoi(number));
        if (end >= b.size()) {
            note("cut-off sequence");
            return b.size();
        }
        csi(b[end], p, private_mode);
        return end + 1;
    }

    static int arg(const std::vector<int>& p, size_t n, int otherwise) {
        return n < p.size() && p[n] != 0 ? p[n] : otherwise;
    }

    void csi(char final, const std::vector<int>& p, bool private_mode) {
        if (private_mode) {
            for (int mode : p)
                if (mode == 25) cursor_visible_ = final == 'h';
            return;
        }
        switch (final) {
            case 'H': moved(arg(p, 0, 1) - 1, arg(p, 1, 1) - 1); break;
            case 'G': moved(row_, arg(p, 0, 1) - 1); break;
            case 'd': moved(arg(p, 0, 1) - 1, column_); break;
            case 'A': moved(row_ - arg(p, 0, 1), column_); break;
            case 'B': moved(row_ + arg(p, 0, 1), column_); break;
            case 'C': moved(row_, column_ + arg(p, 0, 1)); break;
            case 'D': moved(row_, column_ - arg(p, 0, 1)); break;
            case 'X':
                for (int n = 0; n < arg(p, 0, 1) && column_ + n < columns_; ++n) erase(row_, column_ + n);
                break;
            case 'K':
                for (int c = column_; c < columns_; ++c) erase(row_, c);
                break;
            case 'J':
                for (int c = column_; c < columns_; ++c) erase(row_, c);
                for (int r = row_ + 1; r < rows_; ++r)
                    for (int c = 0; c < columns_; ++c) erase(r, c);
                break;
            case 'm': sgr(p); break;
            case 'h': case 'l': case 'c': case 't': break;  // modes the model does not keep
            default: note(std::string("CSI ") + final);
        }
    }

    void sgr(std::vector<int> p) {
        if (p.empty()) p.push_back(0);
        for (size_t i = 0; i < p.size(); ++i) {
            int v = p[i];
            if (v == 0) pen = ModelCell();
            else if (v == 1) pen.bold = true;
            else if (v == 2) pen.dim = true;
            else if (v == 4) pen.underline = true;
            else if (v == 5) pen.blink = true;
            else if (v == 7) pen.reverse = true;
            else if (v == 22) pen.bold = pen.dim = false;
            else if (v == 24) pen.underline = false;
            else if (v == 25) pen.blink = false;
            else if (v == 27) pen.reverse = false;
            else if (v >= 30 && v <= 37) pen.foreground = v - 30;
            else if (v == 39) pen.foreground = -1;
            else if (v >= 40 && v <= 47) pen.background = v - 40;
            else if (v == 49) pen.background = -1;
            else if (v >= 90 && v <= 97) pen.foreground = v - 90 + 8;
            else if (v >= 100 && v <= 107) pen.background = v - 100 + 8;
            else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
                (v == 38 ? pen.foreground : pen.background) = p[i + 2];
                i += 2;
            } else note("SGR " + std::to_string(v));
        }
    }

    void print(const std::string& glyph) {
        if (wrap_pending) {
            wrap_pending = false;
            if (row_ + 1 >= rows_) note("a wrap at the bottom scrolls");
            row_ = row_ + 1 < rows_ ? row_ + 1 : row_;
            column_ = 0;
        }
        ModelCell c = pen;
        // The line-drawing set replaces 5Fh to 7Eh, and whatever else the terminal lists in it.
        bool lines = shifted ? g1_lines : g0_lines;
        bool replaced = glyph.size() == 1 && ((glyph[0] >= 0x5f && glyph[0] <= 0x7e) ||
                                              line_chars.find(glyph[0]) != std::string::npos);
        c.glyph = lines && replaced ? "lines:" + glyph : glyph;
        cells[row_ * columns_ + column_] = c;
        if (column_ + 1 >= columns_)
            wrap_pending = true;
        else
            ++column_;
    }

    void erase(int row, int column) {
        ModelCell c;
        c.background = pen.background;  // erased in the current background
        cells[row * columns_ + column] = c;
    }

    void moved(int row, int column) {
        wrap_pending = false;
        row_ = row < 0 ? 0 : row >= rows_ ? rows_ - 1 : row;
        column_ = column < 0 ? 0 : column >= columns_ ? columns_ - 1 : column;
    }

    void note(const std::string& what) {
        if (fault.empty()) fault = what;
    }

    int rows_, columns_;
    std::vector<ModelCell> cells;
    ModelCell pen;
    int row_ = 0, column_ = 0;
    bool wrap_pending = false;
    bool cursor_visible_ = true;
    bool g0_lines = false, g1_lines = false, shifted = false;

  public:
    std::string line_chars;  // what the line-drawing set shows besides 5Fh to 7Eh
};

std::string utf8(uint8_t code) {
    char out[4];
    return std::string(out, static_cast<size_t>(utf8_encode(cp437_to_unicode(code), out)));
}

// What the model shows for a glyph the table sends.
std::string expected_glyph(uint8_t code, const GlyphTable& glyphs) {
    if (glyphs.charset == CHARSET_UTF8) return utf8(code);
    const GlyphForm& form = glyphs.forms[code];
    return (form.line_set ? "lines:" : "") + std::string(form.bytes, form.length);
}

// Whether the model's cell shows what the page asks for.
std::string mismatch(const ModelCell& shown, uint8_t character, uint8_t attribute, const TerminalCaps& caps,
                     const GlyphTable& glyphs) {
    CellStyle want = shown_style(attribute_style(attribute, caps.depth), caps);
    bool colours = caps.depth != COLOURS_NONE;
    bool blank = want.hidden || blank_glyph(character);
    if (shown.reverse != want.reverse || shown.underline != want.underline) return "attributes";
    if (blank) {
        if (shown.glyph != " ") return "glyph " + shown.glyph;
        if (!colours) return "";
        int fill = want.reverse ? shown.foreground : shown.background;
        return fill == (want.reverse ? want.foreground : want.background) ? "" : "background";
    }
    if (shown.glyph != expected_glyph(character, glyphs)) return "glyph " + shown.glyph;
    if (shown.bold != want.bold || shown.dim != want.dim || shown.blink != want.blink) return "attributes";
    if (colours && (shown.foreground != want.foreground || shown.background != want.background)) return "colours";
    if (!colours && (shown.foreground != -1 || shown.background != -1)) return "colours on a terminal without";
    return "";
}

void put(CellPage* page, int at, uint8_t character, uint8_t attribute) {
    cell_page_store(page, static_cast<uint32_t>(at * 2), static_cast<uint16_t>(attribute << 8 | character));
}

struct Size {
    int rows, columns;
};

struct WriterCase {
    const char* term;
    bool table;  // a locale without UTF-8: the glyph table, in ASCII
};

int ascii_only(char32_t c, char* out) {
    if (c >= 0x80) return 0;
    out[0] = static_cast<char>(c);
    return 1;
}

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.term << (c.table ? ", table" : ", UTF-8"); }

class ScreenWriterTest : public testing::TestWithParam<WriterCase> {};

TEST_P(ScreenWriterTest, TheTerminalAlwaysShowsThePageAsFarAsItFits) {
    const char* term = GetParam().term;
    TerminalCaps caps;
    ASSERT_EQ(caps_load(term, &caps), CAPS_OK);
    GlyphTable glyphs = GetParam().table ? table_glyphs(caps, ascii_only) : utf8_glyphs();
    const Size sizes[] = {{25, 80}, {24, 80}, {10, 30}, {30, 100}, {1, 1}, {25, 81}};
    const uint8_t attributes[] = {0x07, 0x0E, 0x1E, 0x1F, 0x70, 0x00, 0x08, 0x87, 0x01, 0x4F, 0x30, 0x3B};
    const uint8_t characters[] = {'A', 'z', ' ', 0x00, 0xC4, 0xB3, 0xDB, 0xFF, 0x07, 0x1B, '-', 0x82};
    std::mt19937 random(11);
    ShownScreen page = {};
    shown_screen_clear(&page);
    std::unique_ptr<ModelTerminal> model;
    TerminalState terminal = unknown_terminal(0, 0);
    for (int round = 0; round < 400; ++round) {
        Size size = sizes[(round / 40) % (sizeof sizes / sizeof sizes[0])];
        // A new size every so often: the display then repaints on a terminal showing anything.
        if (round % 40 == 0) {
            model = std::make_unique<ModelTerminal>(size.rows, size.columns);
            for (size_t i = 1; i < caps.acsc.size(); i += 2) model->line_chars += caps.acsc[i];
            if (GetParam().table) model->play(caps.enacs);  // as the session sets the terminal up
            terminal = unknown_terminal(size.rows, size.columns);
            page.stale = true;
        }
        for (int change = random() % 4; change >= 0; --change) {
            int at = static_cast<int>(random() % SCREEN_CELLS);
            uint8_t attribute = random() % 5 == 0 ? static_cast<uint8_t>(random()) : attributes[random() % 12];
            int length = 1 + static_cast<int>(random() % (random() % 3 == 0 ? 200 : 20));
            bool blanks = random() % 3 == 0;
            for (int i = 0; i < length && at + i < SCREEN_CELLS; ++i)
                put(&page.wanted, at + i, blanks ? ' ' : characters[random() % 12], attribute);
        }
        CursorWish cursor = {random() % 2 == 0, static_cast<int>(random() % 27), static_cast<int>(random() % 82)};
        std::string bytes;
        write_screen_update(&page, cursor, caps, glyphs, &terminal, &bytes);
        model->play(bytes);
        ASSERT_EQ(model->fault, "") << term << " round " << round;

        int rows = page_rows_shown(size.rows), columns = page_columns_shown(size.columns);
        for (int row = 0; row < size.rows; ++row)
            for (int column = 0; column < size.columns; ++column) {
                const ModelCell& shown = model->at(row, column);
                std::string wrong;
                if (row >= rows || column >= columns) {
                    if (shown.glyph != " " || shown.background != -1) wrong = "beyond the page, not left blank";
                } else if (!(caps.am && !caps.xenl && row == size.rows - 1 && column == size.columns - 1)) {
                    size_t cell = static_cast<size_t>(row) * SCREEN_COLUMNS + column;
                    wrong = mismatch(shown, cell_char(page.wanted, cell), cell_attribute(page.wanted, cell), caps, glyphs);
                }  // else: the last cell cannot be written without scrolling
                ASSERT_EQ(wrong, "") << term << " " << size.rows << "x" << size.columns << " round " << round
                                     << " cell " << row << "," << column;
            }
        if (cursor.visible) {
            EXPECT_TRUE(model->cursor_visible()) << round;
            EXPECT_EQ(model->row(), cursor.row < rows ? cursor.row : rows - 1) << round;
            EXPECT_EQ(model->column(), cursor.column < columns ? cursor.column : columns - 1) << round;
        } else if (!caps.civis.empty()) {
            EXPECT_FALSE(model->cursor_visible()) << round;
        }
    }
}

// One of each colour range, and one without an alternate screen or erase;
// each with UTF-8 and with the table.
INSTANTIATE_TEST_SUITE_P(Terminals, ScreenWriterTest,
                         testing::Values(WriterCase{"xterm-256color", false}, WriterCase{"screen", false},
                                         WriterCase{"linux", false}, WriterCase{"vt100", false},
                                         WriterCase{"xterm-256color", true}, WriterCase{"screen", true},
                                         WriterCase{"linux", true}, WriterCase{"vt100", true}),
                         [](const testing::TestParamInfo<WriterCase>& terminal) {
                             std::string name = terminal.param.term;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name + (terminal.param.table ? "_table" : "_utf8");
                         });

}  // namespace
