// The exact bytes of small screen changes on three kinds of terminal, each
// change made so that one choice of the writer decides it: rewriting the
// cells between two changes or moving over them, erasing a run of blanks
// (ECH, or EL to the line end), the clear and its background, a clear in
// place of the changed cells, the pen a blank is drawn in, and the pen
// left at a shown cursor.
#include "platform/terminal/render/update_choices.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/render/screen_writer.h"

namespace {

void put(CellPage* page, int row, int column, const std::string& text, uint8_t attribute) {
    for (size_t i = 0; i < text.size(); ++i)
        cell_page_store(page, static_cast<uint32_t>(cell_at(row, column + static_cast<int>(i)) * 2),
                        static_cast<uint16_t>(attribute << 8 | static_cast<uint8_t>(text[i])));
}

void fill(CellPage* page, uint8_t attribute) { cell_page_fill(page, 0, static_cast<uint16_t>(attribute << 8 | ' '), SCREEN_CELLS); }

// The bytes for each terminal type, ESC as \e and control bytes as ^X.
struct Terminals {
    std::string xterm_256color, screen, vt100;
};

struct ChangeCase {
    const char* name;
    void (*before)(CellPage*);
    void (*after)(CellPage*);
    CursorWish cursor;
    Terminals bytes;
    int rows = SCREEN_ROWS, columns = SCREEN_COLUMNS;  // the terminal's size
};

const CursorWish HIDDEN = {false, 0, 0};

// The bytes that bring a terminal from before to after, the terminal
// showing before as the writer sent it; with stale, from a terminal that
// shows anything.
std::string update_bytes(const char* term, const ChangeCase& c, bool stale = false) {
    TerminalCaps caps;
    EXPECT_EQ(caps_load(term, &caps), CAPS_OK) << term;
    GlyphTable glyphs = utf8_glyphs();
    ShownScreen screen;
    shown_screen_clear(&screen);
    TerminalState terminal = unknown_terminal(c.rows, c.columns);
    std::string ignored;
    c.before(&screen.wanted);
    write_screen_update(&screen, HIDDEN, caps, glyphs, &terminal, &ignored);
    c.after(&screen.wanted);
    screen.stale = stale;
    std::string out;
    write_screen_update(&screen, c.cursor, caps, glyphs, &terminal, &out);
    return out;
}

std::string visible(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        if (c == '\x1b')
            out += "\\e";
        else if (static_cast<unsigned char>(c) < 0x20)
            out.append(1, '^').append(1, static_cast<char>(c + 0x40));
        else
            out += c;
    }
    return out;
}

void expect_bytes(const ChangeCase& c, bool stale = false) {
    EXPECT_EQ(visible(update_bytes("xterm-256color", c, stale)), c.bytes.xterm_256color) << c.name << " on xterm-256color";
    EXPECT_EQ(visible(update_bytes("screen", c, stale)), c.bytes.screen) << c.name << " on screen";
    EXPECT_EQ(visible(update_bytes("vt100", c, stale)), c.bytes.vt100) << c.name << " on vt100";
}

void menu(CellPage* page) {
    fill(page, 0x1E);
    put(page, 2, 0, "  Modify Configuration Items   ", 0x1E);
    put(page, 3, 0, "  Display Colour Selection     ", 0x1E);
}

void plain_menu(CellPage* page) {
    fill(page, 0x07);
    put(page, 2, 0, "  Modify Configuration Items   ", 0x07);
    put(page, 5, 60, "text to the end", 0x07);
}

// Before and after each change the terminal shows the page the writer sent.
TEST(UpdateChoices, EachChangeTakesTheFewestBytesItsChoiceFinds) {
    const ChangeCase cases[] = {
        // "odi" again is shorter than moving over it; 19 cells are not.
        {"rewrite the cells between", menu,
         [](CellPage* p) { menu(p); put(p, 2, 2, "m", 0x1E); put(p, 2, 6, "F", 0x1E); }, HIDDEN,
         {"\\e[3;3HmodiF", "\\e[3;3HmodiF", "\\e[3;3HmodiF"}},
        {"move over them", menu,
         [](CellPage* p) { menu(p); put(p, 2, 2, "m", 0x1E); put(p, 2, 25, "i", 0x1E); }, HIDDEN,
         {"\\e[3;3Hm\\e[22Ci", "\\e[3;3Hm\\e[22Ci", "\\e[3;3Hm\\e[22Ci"}},
        // ECH where the entry has it; screen has none, vt100 neither.
        {"erase a run", plain_menu, [](CellPage* p) { plain_menu(p); put(p, 2, 2, std::string(20, ' '), 0x07); },
         HIDDEN, {"\\e[3;3H\\e[20X", "\\e[3;3H" + std::string(20, ' '), "\\e[3;3H" + std::string(20, ' ')}},
        // EL, the rest of the line blank already; screen cannot erase in a
        // colour (no bce), so its blanks are sent.
        {"erase to the line end", plain_menu,
         [](CellPage* p) { plain_menu(p); put(p, 5, 60, std::string(15, ' '), 0x07); }, HIDDEN,
         {"\\e[15D\\e[K", "\\e[6;61H" + std::string(15, ' '), "\\e[15D\\e[K"}},
        // The blanks in red on blue after the yellow X: no red is sent.
        {"a pen change only blanks follow", menu,
         [](CellPage* p) { menu(p); put(p, 2, 2, "X", 0x1E); put(p, 2, 3, "  ", 0x14); }, HIDDEN,
         {"\\e[3;3HX  ", "\\e[3;3HX  ", "\\e[3;3HX  "}},
        // Blanks on green before a glyph on green: the pen changes once, for both.
        {"a pen change a glyph follows", menu,
         [](CellPage* p) { menu(p); put(p, 2, 2, "  ", 0x24); put(p, 2, 4, "Z", 0x2F); }, HIDDEN,
         {"\\e[3;3H\\e[97;42m  Z", "\\e[3;3H\\e[37;42m  Z", "\\e[3;3H  Z"}},
        // The field's blanks keep the black of "->"; at the shown cursor
        // the pen is left in the field's look for what is typed next.
        {"the pen at a shown cursor", menu,
         [](CellPage* p) { menu(p); put(p, 10, 2, "->", 0x70); put(p, 10, 4, "   ", 0x0E); }, {true, 10, 4},
         {"\\e[11;3H\\e[30;47m->\\e[40m   ^H^H^H\\e[93m\\e[?12l\\e[?25h",
          "\\e[11;3H\\e[0;30;47m->\\e[40m   ^H^H^H\\e[1;33m\\e[34h\\e[?25h", "\\e[11;3H\\e[0;7m->\\e[0m   ^H^H^H\\e[1m"}},
    };
    for (const ChangeCase& c : cases) expect_bytes(c);
}

// A repaint on a 20x4 terminal showing anything: the clear goes in the
// background of most blanks, which then need nothing more; without bce
// (screen) or in reverse (vt100's monochrome blue) every blank is sent.
TEST(UpdateChoices, TheClearTakesTheBackgroundOfMostBlanks) {
    const ChangeCase cases[] = {
        {"blue", plain_menu, menu, HIDDEN,
         {"\\e(B\\e[m\\e[30;44m\\e[H\\e[2J\\e[3;3H\\e[93mModify Configurati\\e[4;3HDisplay Colour Sel",
          "\\e[m^O\\e[H\\e[J\\e[33;44m                    \\e[2;1H                    \\e[3;1H  \\e[1mModify "
          "Configurati\\e[4;1H  Display Colour Sel",
          "\\e[m^O\\e[H\\e[J\\e[7m                    \\e[2;1H                    \\e[3;1H  \\e[1mModify "
          "Configurati\\e[4;1H  Display Colour Sel"},
         4, 20},
        {"black", menu, plain_menu, HIDDEN,
         {"\\e(B\\e[m\\e[30;40m\\e[H\\e[2J\\e[3;3H\\e[37mModify Configurati",
          "\\e[m^O\\e[H\\e[J\\e[37;40m                    \\e[2;1H                    \\e[3;1H  Modify "
          "Configurati\\e[4;1H                    ",
          "\\e[m^O\\e[H\\e[J\\e[3;3HModify Configurati"},
         4, 20},
    };
    for (const ChangeCase& c : cases) expect_bytes(c, true);
}

// A page full of glyphs, then one with a glyph at each row's end only.
void full(CellPage* page) {
    for (int row = 0; row < 4; ++row) put(page, row, 0, "Colour Selection -:-", 0x1E);
}
void row_ends(CellPage* page) {
    fill(page, 0x07);
    for (int row = 0; row < 4; ++row) put(page, row, 19, "|", 0x07);
}

// A change of most cells from a screen the terminal shows: a clear and
// what is not blank after it, where that is shorter than the changed cells
// (not on screen, whose clear cannot fill in a colour), else the cells.
TEST(UpdateChoices, ABigChangeClearsWhereThatIsShorter) {
    const ChangeCase cases[] = {
        {"the glyphs go", full, row_ends, HIDDEN,
         {"\\e(B\\e[m\\e[30;40m\\e[H\\e[2J\\e[19C\\e[37m|\\e[2;20H|\\e[3;20H|\\e[4;20H|",
          "\\e[H\\e[0;37;40m                   |\\e[2;1H                   |\\e[3;1H                   |\\e[4;1H     "
          "              |",
          "\\e[m^O\\e[H\\e[J\\e[19C|\\e[2;20H|\\e[3;20H|\\e[4;20H|"},
         4, 20},
        // Every cell is drawn either way: nothing to gain by a clear.
        {"the glyphs come", row_ends, full, HIDDEN,
         {"\\e[H\\e[93;44mColour Selection -:-\\e[2;1HColour Selection -:-\\e[3;1HColour Selection -:-\\e[4;"
          "1HColour Selection -:-",
          "\\e[H\\e[1;33;44mColour Selection -:-\\e[2;1HColour Selection -:-\\e[3;1HColour Selection -:-\\e[4;"
          "1HColour Selection -:-",
          "\\e[H\\e[1;7mColour Selection -:-\\e[2;1HColour Selection -:-\\e[3;1HColour Selection -:-\\e[4;1HColour "
          "Selection -:-"},
         4, 20},
        {"one row goes", full, [](CellPage* p) { full(p); put(p, 0, 0, std::string(19, ' '), 0x1E); }, HIDDEN,
         {"\\e[H\\e[19X", "\\e[H                   ", "\\e[H                   "}, 4, 20},
        // On a terminal larger than the page a clear leaves the terminal's
        // own background, so where there are colours every blank would
        // follow it; without colours the clear still wins.
        {"the glyphs go, beyond the page too", full, row_ends, HIDDEN,
         {"\\e[H\\e[19X\\e[19C\\e[37m|^M\\e[1B\\e[19X\\e[19C|^M\\e[1B\\e[19X\\e[19C|^M\\e[1B\\e[19X\\e[19C|",
          "\\e[H                   \\e[0;37;40m|^M\\e[1B                   |^M\\e[1B                   |^M\\e[1B     "
          "              |",
          "\\e[m^O\\e[H\\e[J\\e[19C|\\e[1B^H|\\e[1B^H|\\e[1B^H|"},
         26, 81},
    };
    for (const ChangeCase& c : cases) expect_bytes(c);
}

}  // namespace
