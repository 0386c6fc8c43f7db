// The console's key events as PC key codes: every key the program uses,
// with its Shift, Ctrl and Alt forms, text typed with AltGr or a dead key,
// Esc with and without its character, and what the PC has no code for.
#include "platform/windows/console_keys.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace {

const uint32_t SHIFT = CONSOLE_SHIFT, CTRL = CONSOLE_LEFT_CTRL, RIGHT_CTRL = CONSOLE_RIGHT_CTRL,
               ALT = CONSOLE_LEFT_ALT, ALT_GR = CONSOLE_RIGHT_ALT | CONSOLE_LEFT_CTRL;

TEST(ConsoleKeys, EachEventGivesThePcCode) {
    const struct Row {
        const char* what;
        ConsoleKeyEvent event;
        uint16_t code;
    } rows[] = {
        {"a", {0x41, u'a', 0}, 0x1E61},
        {"Shift+a", {0x41, u'A', SHIFT}, 0x1E41},
        {"digit", {0x35, u'5', 0}, 0x0635},
        {"space", {0x20, u' ', 0}, KEY_SPACE},
        {"Enter", {VKEY_RETURN, u'\r', 0}, KEY_ENTER},
        {"Ctrl+Enter", {VKEY_RETURN, u'\n', CTRL}, KEY_CTRL_ENTER},
        {"Esc with its character", {VKEY_ESCAPE, 0x1B, 0}, KEY_ESC},
        {"Esc without it", {VKEY_ESCAPE, 0, 0}, KEY_ESC},
        {"Backspace", {VKEY_BACK, 0x08, 0}, KEY_BACKSPACE},
        {"Tab", {VKEY_TAB, u'\t', 0}, KEY_TAB},
        {"Shift+Tab", {VKEY_TAB, u'\t', SHIFT}, KEY_SHIFT_TAB},
        {"Up", {VKEY_UP, 0, 0}, KEY_UP},
        {"Down", {VKEY_DOWN, 0, 0}, KEY_DOWN},
        {"Left", {VKEY_LEFT, 0, 0}, KEY_LEFT},
        {"Right", {VKEY_RIGHT, 0, 0}, KEY_RIGHT},
        {"Home", {VKEY_HOME, 0, 0}, KEY_HOME},
        {"End", {VKEY_END, 0, 0}, KEY_END},
        {"PgUp", {VKEY_PRIOR, 0, 0}, KEY_PGUP},
        {"PgDn", {VKEY_NEXT, 0, 0}, KEY_PGDN},
        {"Insert", {VKEY_INSERT, 0, 0}, KEY_INSERT},
        {"Delete", {VKEY_DELETE, 0, 0}, KEY_DELETE},
        {"Shift+Up", {VKEY_UP, 0, SHIFT}, KEY_UP},
        {"Ctrl+Left", {VKEY_LEFT, 0, CTRL}, 0x7300},
        {"right Ctrl+Home", {VKEY_HOME, 0, RIGHT_CTRL}, 0x7700},
        {"Alt+Up", {VKEY_UP, 0, ALT}, 0x9800},
        {"F1", {VKEY_F1, 0, 0}, KEY_F1},
        {"F8", {VKEY_F1 + 7, 0, 0}, KEY_F8},
        {"F10", {VKEY_F1 + 9, 0, 0}, KEY_F10},
        {"F12", {VKEY_F12, 0, 0}, KEY_F12},
        {"Shift+F1", {VKEY_F1, 0, SHIFT}, KEY_SHIFT_F1},
        {"Shift+F10", {VKEY_F1 + 9, 0, SHIFT}, 0x5D00},
        {"Ctrl+F1", {VKEY_F1, 0, CTRL}, 0x5E00},
        {"Alt+F1", {VKEY_F1, 0, ALT}, 0x6800},
        {"Alt+F12", {VKEY_F12, 0, ALT}, 0x8C00},
        {"Ctrl+L", {0x4C, 0x0C, CTRL}, KEY_CTRL_L},
        {"Alt+x", {0x58, u'x', ALT}, 0x2D00},
        // AltGr types text: the Ctrl and Alt it comes with are not the user's.
        {"AltGr @ (German Q)", {0x51, u'@', ALT_GR}, 0x0340},
        {"AltGr \\ (German sharp s)", {0xDB, u'\\', ALT_GR}, 0x2B5C},
        {"AltGr Enter is Enter", {VKEY_RETURN, u'\r', ALT_GR}, KEY_ENTER},
        // A dead key's composed character comes with the second key.
        {"e acute", {0x45, 0x00E9, 0}, 0x0082},
        {"capital E acute", {0x45, 0x00C9, SHIFT}, 0x0090},
        // What the PC has no code for.
        {"Shift alone", {0x10, 0, SHIFT}, 0},
        {"a dead key's own event", {0xDD, 0, 0}, 0},
        {"AltGr euro", {0x45, 0x20AC, ALT_GR}, 0},
        {"a glyph of 01h (smiling face)", {0, 0x263A, 0}, 0},
        {"half of a surrogate pair", {0, 0xD83D, 0}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(console_key_code(row.event), row.code);
    }
}

}  // namespace
