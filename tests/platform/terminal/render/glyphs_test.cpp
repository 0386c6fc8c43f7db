// The glyph table for locales whose character set is not UTF-8: every code
// page 437 code gets a form the terminal shows in one cell, with no control
// byte and no byte of a longer character, frames from the terminal's
// line-drawing set.
#include "platform/terminal/render/glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/common/cp437.h"

namespace {

TerminalCaps caps_for(const char* term) {
    TerminalCaps caps;
    // A missing entry fails the test without ending it, since a function with a return value
    // cannot use ASSERT.
    if (caps_load(term, &caps) != CAPS_OK) ADD_FAILURE() << "no usable terminfo entry for " << term;
    return caps;
}

// Locales as wcrtomb gives their characters.
int ascii_locale(char32_t c, char* out) {
    // The result is the number of bytes written; 0 means the locale has no such character, and the
    // table must find something else.
    if (c >= 0x80) return 0;
    out[0] = static_cast<char>(c);
    return 1;
}
int latin1_locale(char32_t c, char* out) {  // C1 controls included, as ISO-8859-1 has them
    if (c >= 0x100) return 0;
    out[0] = static_cast<char>(c);
    return 1;
}
int multibyte_locale(char32_t c, char* out) {  // EUC-style: two bytes for anything past ASCII
    if (c < 0x80) return ascii_locale(c, out);
    out[0] = static_cast<char>(0x8E);
    // The second byte runs from A1h to E0h and the first is 8Eh, so a table that kept just one
    // byte of the pair would fail the printable ASCII check below.
    out[1] = static_cast<char>(0xA1 + c % 64);
    return 2;
}
int control_locale(char32_t, char* out) {  // one that would hand back a control byte
    out[0] = '\x0e';
    return 1;
}

GlyphTable table_for(const char* term, LocaleEncoder encode) { return table_glyphs(caps_for(term), encode); }

// What the terminal shows for a VT100 line-drawing name.
char line_char(const TerminalCaps& caps, char name) {
    // The string is a run of pairs, a VT100 name and then the byte this terminal wants for it.
    // Testing i + 1 keeps an empty string or an odd last byte from being read past its end; 0
    // means the name is not there.
    for (size_t i = 0; i + 1 < caps.acsc.size(); i += 2)
        if (caps.acsc[i] == name) return caps.acsc[i + 1];
    return 0;
}

// The reverse of line_char: looks only at the odd places, where the bytes to send stand, and not
// at the names.
bool shown_by_line_set(const TerminalCaps& caps, char c) {
    for (size_t i = 1; i < caps.acsc.size(); i += 2)
        if (caps.acsc[i] == c) return true;
    return false;
}

// Crosses seven terminals with four locales and checks all 256 codes of each table. The multibyte
// and control locales offer answers that cannot be used, two bytes or a control byte, so passing
// means that table_glyphs checks what the encoder returns and does not just copy it.
TEST(TerminalGlyphs, EveryCodeGetsOnePrintableByteWhateverTheLocaleAndTerminal) {
    struct {
        const char* name;
        LocaleEncoder encode;
        bool high_bytes;  // bytes from A0h up are the locale's own characters
    } locales[] = {{"ascii", ascii_locale, false},
                   {"latin1", latin1_locale, true},
                   {"multibyte", multibyte_locale, false},
                   {"control", control_locale, false}};
    for (const char* term :
         {"xterm-256color", "tmux-256color", "vt100", "vt52", "linux", "ansi", "rxvt-unicode"}) {
        for (const auto& locale : locales) {
            TerminalCaps caps = caps_for(term);
            GlyphTable glyphs = table_glyphs(caps, locale.encode);
            EXPECT_EQ(glyphs.charset, CHARSET_TABLE);
            for (int code = 0; code < 256; ++code) {
                const GlyphForm& form = glyphs.forms[code];
                SCOPED_TRACE(testing::Message()
                             << term << " " << locale.name << " code " << std::hex << code);
                ASSERT_EQ(form.length, 1);
                unsigned char byte = static_cast<unsigned char>(form.bytes[0]);
                bool ascii = byte >= 0x20 && byte < 0x7F;
                // Bytes from 80h to 9Fh fail even for Latin-1, where they are controls, and a
                // line-set glyph must be plain ASCII in any locale.
                EXPECT_TRUE(ascii || (locale.high_bytes && !form.line_set && byte >= 0xA0)) << int{byte};
                // A glyph marked for the line set must be a byte that this terminal's own acsc
                // lists, or it would show as something else once the set is on.
                EXPECT_TRUE(!form.line_set || shown_by_line_set(caps, form.bytes[0]));
            }
        }
    }
}

// Single, double and mixed lines share one VT100 name, as the set has only single ones: DAh, C9h,
// D5h and D6h all expect the corner l.
TEST(TerminalGlyphs, FramesComeFromTheLineDrawingSet) {
    struct {
        uint8_t code;
        char name;
    } frames[] = {
        {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'},
        {0xD6, 'l'}, {0xBF, 'k'}, {0xBB, 'k'}, {0xC0, 'm'}, {0xC8, 'm'}, {0xD9, 'j'}, {0xBC, 'j'},
        {0xC3, 't'}, {0xCC, 't'}, {0xB4, 'u'}, {0xB9, 'u'}, {0xC2, 'w'}, {0xCB, 'w'}, {0xC1, 'v'},
        {0xCA, 'v'}, {0xC5, 'n'}, {0xCE, 'n'}, {0xB0, 'h'}, {0xB1, 'a'}, {0xDB, '0'}, {0x1A, '+'},
        {0x1B, ','}, {0x18, '-'}, {0x19, '.'}, {0x04, '`'},
    };
    // rxvt shows some of the set under other names: the table follows acsc.
    for (const char* term : {"xterm-256color", "tmux-256color", "linux", "rxvt-unicode"}) {
        TerminalCaps caps = caps_for(term);
        GlyphTable glyphs = table_glyphs(caps, latin1_locale);
        for (const auto& frame : frames) {
            SCOPED_TRACE(testing::Message() << term << " code " << std::hex << int{frame.code});
            char shown = line_char(caps, frame.name);
            if (shown == 0) continue;  // a name this terminal lacks
            EXPECT_TRUE(glyphs.forms[frame.code].line_set);
            EXPECT_EQ(glyphs.forms[frame.code].bytes[0], shown);
        }
        // This also covers the mixed joints missing from the table above, such as B5h, so that no
        // frame falls back to ASCII in the middle of a line.
        for (uint8_t code = 0xB3; code <= 0xDA; ++code)
            EXPECT_TRUE(glyphs.forms[code].line_set) << term << " every line and corner, code " << int{code};
    }
}

TEST(TerminalGlyphs, TheLocalesOwnCharactersComeFirstThenStandIns) {
    struct {
        uint8_t code;
        char latin1, ascii;  // in an ISO-8859-1 locale; in the C locale on a terminal without a line set
    } cases[] = {
        {'A', 'A', 'A'},     {0x82, '\xE9', 'e'}, {0x9C, '\xA3', 'L'}, {0xF8, '\xB0', 'o'},
        {0xE1, '\xDF', 'B'}, {0xFD, '\xB2', '2'}, {0xFF, '\xA0', ' '}, {0x00, ' ', ' '},
        {0x01, 'o', 'o'},    {0x0D, '*', '*'},    {0x7F, '^', '^'},    {0xC4, 'q', '-'},
        {0xC9, 'l', '+'},    {0xBA, 'x', '|'},    {0xCD, 'q', '='},    {0xDB, '#', '#'},
        {0xDF, '-', '-'},    {0x18, '^', '^'},
    };
    GlyphTable latin1 = table_for("xterm-256color", latin1_locale);
    TerminalCaps caps = caps_for("xterm-256color");
    // Clearing the string that switches the set on is enough to rule it out, although acsc still
    // names its glyphs.
    caps.smacs.clear();
    GlyphTable without_line_set = table_glyphs(caps, ascii_locale);
    for (const auto& c : cases) {
        EXPECT_EQ(latin1.forms[c.code].bytes[0], c.latin1) << std::hex << int{c.code};
        EXPECT_EQ(without_line_set.forms[c.code].bytes[0], c.ascii) << std::hex << int{c.code};
        EXPECT_FALSE(without_line_set.forms[c.code].line_set);
    }
}

// The set goes on before a line glyph and off before any other, once per
// change; the state left by earlier bytes is remembered, and an unknown
// one is never trusted.
TEST(TerminalGlyphs, TheLineSetIsSwitchedOnlyWhereTheGlyphsChange) {
    // The state before is 1 for on, 0 for off and -1 for unknown. Unknown costs a switch even for
    // plain letters, while a known state that already fits costs nothing. On vt52 the line comes
    // from the set but the corner is a plain plus, so the set is off again before the end and
    // closing sends nothing.
    struct {
        const char* term;
        std::string codes;
        int8_t line_set_before;
        std::string sent;
        bool on_after;
    } cases[] = {
        {"xterm-256color", "\xC9\xCD\xBB", 0, "\x1b(0lqk", true},
        {"xterm-256color",
         "\xBA"
         "ab\xBA",
         0, "\x1b(0x\x1b(Bab\x1b(0x", true},
        {"xterm-256color", "ab", -1, "\x1b(Bab", false},
        {"xterm-256color", "\xC4", -1, "\x1b(0q", true},
        {"xterm-256color", "\xC4", 1, "q", true},
        {"tmux-256color",
         "\xC4"
         "a\xC4",
         0,
         "\x0eq\x0f"
         "a\x0eq",
         true},
        {"vt52", "\xC4\xC9", 0,
         "\x1b"
         "Fp\x1bG+",
         false},
    };
    for (const auto& c : cases) {
        TerminalCaps caps = caps_for(c.term);
        GlyphTable glyphs = table_glyphs(caps, ascii_locale);
        Pen pen = unknown_pen();
        // Only the line set is given a state; the rest of the pen stays unknown.
        pen.line_set = c.line_set_before;
        std::string out;
        // The pen carries the state from glyph to glyph; a fresh one for each would repeat the
        // switch before every character.
        for (char code : c.codes) append_glyph(static_cast<uint8_t>(code), glyphs, caps, &pen, &out);
        EXPECT_EQ(out, c.sent) << c.term << " " << c.codes;
        std::string ended;
        end_line_set(&pen, glyphs, caps, &ended);
        // The second call must add nothing, because the first has noted in the pen that the set is
        // off; otherwise rmacs would appear twice in the text compared next.
        end_line_set(&pen, glyphs, caps, &ended);
        EXPECT_EQ(ended, c.on_after ? caps.rmacs : "") << c.term << " " << c.codes;
    }
}

TEST(TerminalGlyphs, AResetKeepsTheLineSetOnlyWhereItCannotTouchIt) {
    struct {
        const char* name;
        std::string sgr0_in_update, smacs, rmacs;
        // Expected state after a reset sent with the set on: 1 where the reset cannot have changed
        // it, -1 where it may have, so that the next glyph switches again.
        int8_t after;
    } cases[] = {
        {"SGR reset, set switched apart", "\x1b[m", "\x1b(0", "\x1b(B", 1},
        {"SGR reset, set switched by SO and SI", "\x1b[m", "\x0e", "\x0f", 1},
        {"reset with SI in it", "\x1b[m\x0f", "\x0e", "\x0f", -1},
        {"set switched by SGR 11 and 10", "\x1b[0;10m", "\x1b[11m", "\x1b[10m", -1},
    };
    for (const auto& c : cases) {
        // The capabilities are made by hand, so the cases do not depend on which entries a system
        // has installed.
        TerminalCaps caps;
        caps.sgr0_in_update = c.sgr0_in_update;
        caps.smacs = c.smacs;
        caps.rmacs = c.rmacs;
        Pen pen = unknown_pen();
        pen.line_set = 1;
        EXPECT_EQ(line_set_after_reset(pen, caps), c.after) << c.name;
        std::string out;
        // line_set_after_reset only works out the state; pen_reset has to store the same answer in
        // the pen.
        pen_reset(&pen, caps, &out);
        EXPECT_EQ(pen.line_set, c.after) << c.name;
    }
}

TEST(TerminalGlyphs, InUtf8NoCharacterSetIsEverSwitched) {
    TerminalCaps caps = caps_for("xterm-256color");
    Pen pen = unknown_pen();
    std::string out;
    GlyphTable glyphs = utf8_glyphs();
    // The codes 0Eh, 0Fh and 1Bh are among those sent, so the checks below also show that they
    // come out as glyphs and not as raw control bytes. The terminal does have a line set, which
    // leaves a wrong switch something to send.
    for (int code = 0; code < 256; ++code) append_glyph(static_cast<uint8_t>(code), glyphs, caps, &pen, &out);
    end_line_set(&pen, glyphs, caps, &out);
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
    EXPECT_EQ(out.find('\x0e'), std::string::npos);
    EXPECT_EQ(out.find('\x0f'), std::string::npos);
}

}  // namespace
