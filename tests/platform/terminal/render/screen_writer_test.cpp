// The bytes the screen writer sends, played on a terminal emulator: after
// any run of changes and resizes, the terminal must look like the page, as
// far as it fits, nothing beyond 80x25 may be touched, nothing may scroll
// and every sequence must be one the terminal knows. Glyphs go out as
// UTF-8, or through the table with the line-drawing set.
#include "platform/terminal/render/screen_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/common/cp437.h"
#include "tests/support/screen_model.h"

namespace {

std::string utf8(uint8_t code) {
    char out[4];
    return std::string(out, static_cast<size_t>(utf8_encode(cp437_to_unicode(code), out)));
}

// What the terminal shows for each glyph: through the line-drawing set,
// what this terminal draws for the character the table sends.
std::vector<std::string> expected_glyphs(const GlyphTable& glyphs, const TerminalCaps& caps) {
    std::vector<std::string> shown;
    ScreenModel line_set;
    line_set.play(caps.enacs + caps.smacs);
    for (int code = 0; code < 256; ++code) {
        const GlyphForm& form = glyphs.forms[code];
        if (glyphs.charset == CHARSET_UTF8)
            shown.push_back(utf8(static_cast<uint8_t>(code)));
        else if (form.line_set)
            shown.push_back(line_set.probe(form.bytes[0]));
        else
            shown.push_back(std::string(form.bytes, form.length));
    }
    return shown;
}

// Whether the terminal's cell shows what the page asks for.
std::string mismatch(const ShownCell& shown, uint8_t character, uint8_t attribute, const TerminalCaps& caps,
                     const std::vector<std::string>& glyphs) {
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
    if (shown.glyph != glyphs[character]) return "glyph " + shown.glyph;
    // The model has no dim.
    if (shown.bold != want.bold || shown.blink != want.blink) return "attributes";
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

// A terminal of that size with something on every cell, which a repaint must all clear.
std::unique_ptr<ScreenModel> used_terminal(Size size, const TerminalCaps& caps, bool table) {
    ScreenModelOptions options;
    options.rows = size.rows;
    options.columns = size.columns;
    auto model = std::make_unique<ScreenModel>(options);
    model->play(std::string(static_cast<size_t>(size.rows * size.columns), '#') + "\x1b[H");
    if (table) model->play(caps.enacs);  // as the session sets the terminal up
    return model;
}

// The first terminal cell that does not show the page as far as it fits
// (beyond it: blank), as "row,column: what"; "" when none.
std::string wrong_cell(const ScreenModel& model, const CellPage& page, Size size, const TerminalCaps& caps,
                       const std::vector<std::string>& shown_glyphs) {
    int rows = page_rows_shown(size.rows), columns = page_columns_shown(size.columns);
    for (int row = 0; row < size.rows; ++row)
        for (int column = 0; column < size.columns; ++column) {
            const ShownCell shown = model.cell(row, column);
            std::string wrong;
            if (row >= rows || column >= columns) {
                if (shown.glyph != " " || shown.background != -1) wrong = "beyond the page, not left blank";
            } else if (!(caps.am && !caps.xenl && row == size.rows - 1 && column == size.columns - 1)) {
                size_t cell = static_cast<size_t>(row) * SCREEN_COLUMNS + column;
                wrong = mismatch(shown, cell_char(page, cell), cell_attribute(page, cell), caps, shown_glyphs);
            }  // else: the last cell cannot be written without scrolling
            if (!wrong.empty()) return "cell " + std::to_string(row) + "," + std::to_string(column) + ": " + wrong;
        }
    return "";
}

void expect_cursor(const ScreenModel& model, const CursorWish& cursor, Size size, const TerminalCaps& caps,
                   int round) {
    int rows = page_rows_shown(size.rows), columns = page_columns_shown(size.columns);
    ShownCursor at = model.cursor();
    if (cursor.visible) {
        EXPECT_TRUE(at.visible) << round;
        EXPECT_EQ(at.row, cursor.row < rows ? cursor.row : rows - 1) << round;
        EXPECT_EQ(at.column, cursor.column < columns ? cursor.column : columns - 1) << round;
    } else if (!caps.civis.empty()) {
        EXPECT_FALSE(at.visible) << round;
    }
}

// The terminal type's entry and glyphs, and what the terminal shows for each glyph.
class ScreenWriterTest : public testing::TestWithParam<WriterCase> {
  protected:
    void SetUp() override {
        ASSERT_EQ(caps_load(GetParam().term, &caps), CAPS_OK);
        glyphs = GetParam().table ? table_glyphs(caps, ascii_only) : utf8_glyphs();
        shown_glyphs = expected_glyphs(glyphs, caps);
    }
    // Writes the update to the page and the cursor, plays it on the model
    // and tells the first thing the terminal then shows wrong ("": none).
    std::string shown_after(ShownScreen* page, const CursorWish& cursor, TerminalState* terminal,
                            ScreenModel* model, Size size, std::string* bytes) {
        write_screen_update(page, cursor, caps, glyphs, terminal, bytes);
        model->play(*bytes);
        if (!model->unknown().empty()) return "a sequence it does not know: " + model->unknown();
        if (model->scrolled() != 0) return "it scrolled";
        return wrong_cell(*model, page->wanted, size, caps, shown_glyphs);
    }
    TerminalCaps caps;
    GlyphTable glyphs;
    std::vector<std::string> shown_glyphs;
};

TEST_P(ScreenWriterTest, TheTerminalAlwaysShowsThePageAsFarAsItFits) {
    const char* term = GetParam().term;
    const Size sizes[] = {{25, 80}, {24, 80}, {10, 30}, {30, 100}, {1, 1}, {25, 81}};
    const uint8_t attributes[] = {0x07, 0x0E, 0x1E, 0x1F, 0x70, 0x00, 0x08, 0x87, 0x01, 0x4F, 0x30, 0x3B};
    const uint8_t characters[] = {'A', 'z', ' ', 0x00, 0xC4, 0xB3, 0xDB, 0xFF, 0x07, 0x1B, '-', 0x82};
    std::mt19937 random(11);
    ShownScreen page = {};
    shown_screen_clear(&page);
    std::unique_ptr<ScreenModel> model;
    TerminalState terminal = unknown_terminal(0, 0);
    for (int round = 0; round < 400; ++round) {
        Size size = sizes[(round / 40) % (sizeof sizes / sizeof sizes[0])];
        // A new size every so often: the display then repaints on a terminal showing anything.
        if (round % 40 == 0) {
            model = used_terminal(size, caps, GetParam().table);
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
        ASSERT_EQ(shown_after(&page, cursor, &terminal, model.get(), size, &bytes), "")
            << term << " " << size.rows << "x" << size.columns << " round " << round;
        expect_cursor(*model, cursor, size, caps, round);
    }
}

// Changes of most of the page, one after the other on a terminal that
// shows the one before, each drawn cell by cell or after a clear as the
// writer weighs it: the terminal shows each page, its cursor as wished.
// Where a clear can fill in a colour, or there are none, some are cleared.
TEST_P(ScreenWriterTest, BigChangesShowEachPageWhicheverWayTheyGo) {
    const char* term = GetParam().term;
    const Size sizes[] = {{25, 80}, {30, 100}, {10, 30}, {25, 81}};
    // Full of glyphs in many colours; blank but for a few; blank in a
    // colour; reverse blanks with a glyph at each row's end.
    auto full = [](CellPage* p) {
        for (int at = 0; at < SCREEN_CELLS; ++at)
            put(p, at, "#Az-\xC4\xB3 "[at % 7], static_cast<uint8_t>(0x10 * (at / 80 % 8) + at % 16));
    };
    auto sparse = [](CellPage* p) {
        cell_page_clear(p);
        for (int at = 83; at < SCREEN_CELLS; at += 331) put(p, at, 'M', 0x1E);
    };
    auto coloured = [](CellPage* p) { cell_page_fill(p, 0, 0x1E20, SCREEN_CELLS); };
    auto reversed = [](CellPage* p) {
        cell_page_fill(p, 0, 0x7000, SCREEN_CELLS);
        for (int at = 79; at < SCREEN_CELLS; at += 80) put(p, at, '|', 0x07);
    };
    void (*const pages[])(CellPage*) = {full, sparse, full, coloured, sparse, reversed, full, sparse};
    ShownScreen page = {};
    shown_screen_clear(&page);
    std::unique_ptr<ScreenModel> model;
    TerminalState terminal = unknown_terminal(0, 0);
    int cleared = 0, round = 0;
    for (Size size : sizes) {
        model = used_terminal(size, caps, GetParam().table);
        terminal = unknown_terminal(size.rows, size.columns);
        page.stale = true;
        for (auto make : pages) {
            make(&page.wanted);
            CursorWish cursor = {round % 3 == 0, round % 25, (round * 7) % 80};
            bool stale = page.stale;
            std::string bytes;
            ASSERT_EQ(shown_after(&page, cursor, &terminal, model.get(), size, &bytes), "")
                << term << " " << size.rows << "x" << size.columns << " round " << round;
            cleared += !stale && bytes.find(caps.clear) != std::string::npos;
            expect_cursor(*model, cursor, size, caps, round);
            ++round;
        }
    }
    if (caps.bce || caps.depth == COLOURS_NONE) {
        EXPECT_GT(cleared, 0) << term;
    } else {
        EXPECT_EQ(cleared, 0) << term;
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
