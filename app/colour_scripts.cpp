/*
 * Builds two screen scripts at compile time, one with the sample screens side by side and one with
 * the key help, and finds which key name a pressed help cell belongs to. Templated layout
 * functions append moves, text and box characters to an image, tagged with an attribute index
 * rather than a colour, so drawing the same bytes again shows the entries as they then stand. The
 * cell table repeats positions that the help layout produces, so the two must change together.
 */
#include "app/colour_scripts.h"

#include "app/script_builder.h"
#include "platform/keyboard.h"

namespace {

// Single-line box characters of code page 437, then the left columns of the two mock-ups. Each
// mock-up is 25 cells wide, so they fill columns 8 to 32 and 47 to 71.
enum : uint8_t {
    VLINE = 0xB3,
    TOP_LEFT = 0xDA,
    TOP_RIGHT = 0xBF,
    BOTTOM_LEFT = 0xC0,
    BOTTOM_RIGHT = 0xD9,
    TEE_DOWN = 0xC2,
    TEE_UP = 0xC1,
    TEE_RIGHT = 0xC3,
    TEE_LEFT = 0xB4,
    MAIN_COLUMN = 8,
    SHOWALL_COLUMN = 47,
};

// Both mock-ups share their frame and command line; frame is the index of
// borders and lower case, upper the index of upper case text.
template <class Image>
constexpr void command_line(Image& s, uint8_t frame, uint8_t upper) {
    // The pieces add up to 25 cells, the width of the frame above them.
    s.blanks(frame, 1);
    s.chr(upper, 'C');
    s.text(frame, "opy ");
    s.chr(upper, 'D');
    s.text(frame, "elete ");
    s.chr(upper, 'T');
    s.text(frame, "ag e");
    s.chr(upper, 'X');
    s.text(frame, "ecute ");
}

template <class Image>
constexpr void main_screen(Image& s) {
    // Each framed row must come to 25 cells or the right border breaks: border, 16 cells, border,
    // 6 cells, border. Row 3 is 1 + 1 + 6 + 9 + 1 + 6 + 1.
    const uint8_t c = MAIN_COLUMN;
    s.move(1, c);
    s.blanks(1, 7);
    s.text(1, "MAIN SCREEN");
    s.blanks(1, 7);
    s.move(2, c);
    s.rule(1, TOP_LEFT, 16, TEE_DOWN, 6, TOP_RIGHT);
    s.move(3, c);
    s.chr(1, VLINE);
    s.blanks(0, 1);
    s.text(2, " DIR1 ");
    s.blanks(0, 9);
    s.chr(1, VLINE);
    s.text(0, "DISK  ");
    s.chr(1, VLINE);
    s.move(4, c);
    s.chr(1, VLINE);
    s.text(0, "  DIR2");
    s.blanks(0, 10);
    s.line(1, TEE_RIGHT, 6, TEE_LEFT);
    s.move(5, c);
    s.chr(1, VLINE);
    s.text(0, "  DIR3");
    s.blanks(0, 10);
    s.chr(1, VLINE);
    s.text(0, "STATS ");
    s.chr(1, VLINE);
    s.move(6, c);
    s.line(1, TEE_RIGHT, 16, TEE_LEFT);
    s.blanks(0, 6);
    s.chr(1, VLINE);
    s.move(7, c);
    s.chr(1, VLINE);
    s.text(0, "  FILE1  FILE3  ");
    s.chr(1, VLINE);
    s.blanks(0, 6);
    s.chr(1, VLINE);
    s.move(8, c);
    s.chr(1, VLINE);
    s.text(0, "  FILE2");
    s.blanks(0, 9);
    s.chr(1, VLINE);
    s.blanks(0, 6);
    s.chr(1, VLINE);
    s.move(9, c);
    s.rule(1, BOTTOM_LEFT, 16, TEE_UP, 6, BOTTOM_RIGHT);
    s.move(10, c);
    command_line(s, 1, 0);
}

template <class Image>
constexpr void showall_screen(Image& s) {
    const uint8_t c = SHOWALL_COLUMN;
    s.move(1, c);
    s.text(1, "  SHOWALL/GLOBAL SCREEN  ");
    s.move(2, c);
    s.rule(1, TOP_LEFT, 16, TEE_DOWN, 6, TOP_RIGHT);
    s.move(3, c);
    s.chr(1, VLINE);
    // This picture takes its file text from entry 4 and its bar from 6, where the other uses 0 and
    // 2; the borders of both use entry 1. That is why F3 and F4 change this one alone.
    s.blanks(4, 1);
    s.text(6, " FILE1 ");
    s.text(4, " FILE7  ");
    s.chr(1, VLINE);
    s.text(4, "DISK  ");
    s.chr(1, VLINE);
    s.move(4, c);
    s.chr(1, VLINE);
    s.text(4, "  FILE2  FILE8  ");
    s.line(1, TEE_RIGHT, 6, TEE_LEFT);
    s.move(5, c);
    s.chr(1, VLINE);
    s.text(4, "  FILE3");
    s.blanks(4, 9);
    s.chr(1, VLINE);
    s.text(4, "STATS ");
    s.chr(1, VLINE);
    const char* const files[3] = {"  FILE4", "  FILE5", "  FILE6"};
    for (uint8_t i = 0; i < 3; ++i) {
        s.move(static_cast<uint8_t>(6 + i), c);
        s.chr(1, VLINE);
        s.text(4, files[i]);
        s.blanks(4, 9);
        s.chr(1, VLINE);
        s.blanks(4, 6);
        s.chr(1, VLINE);
    }
    s.move(9, c);
    s.rule(1, BOTTOM_LEFT, 16, TEE_UP, 6, BOTTOM_RIGHT);
    s.move(10, c);
    command_line(s, 1, 4);
}

template <size_t Capacity>
constexpr ScriptImage<Capacity> build_mockup() {
    ScriptImage<Capacity> s;
    s.attr(1);
    main_screen(s);
    showall_screen(s);
    s.end();
    return s;
}

constexpr uint8_t text_length(const char* s) {
    uint8_t n = 0;
    while (s[n] != 0) ++n;
    return n;
}

// A help row: the text (or a key name in column 1 and its description in
// column 10), then blanks to column 80, so the position runs on to the next row.
template <class Image>
constexpr void help_row(Image& s, const char* key, const char* description) {
    // Both blank counts are cast to a byte, so a key name must stay within 9 characters and a row
    // within 80, or the count wraps to a large number. "F1-F2" gets 4 blanks; its 35-character
    // description brings used to 44 and leaves 36.
    uint8_t used = 0;
    if (key != nullptr) {
        s.text(1, key);
        s.blanks(1, static_cast<uint8_t>(9 - text_length(key)));
        used = 9;
    }
    if (description != nullptr) {
        s.text(1, description);
        used = static_cast<uint8_t>(used + text_length(description));
    }
    s.blanks(1, static_cast<uint8_t>(80 - used));
}

template <size_t Capacity>
constexpr ScriptImage<Capacity> build_help() {
    ScriptImage<Capacity> s;
    // The only move in the help: each row fills exactly 80 cells, so the 11 rows run from 14 to
    // 24. Adding or dropping a row shifts the cells listed in key_names.
    s.move(14, 1);
    s.attr(1);
    help_row(s, nullptr, "Use the function keys (F1 through F8) to change the colors/attributes");
    help_row(s, nullptr, "that PelkoMax uses.  The first function key in a pair changes the background");
    help_row(s, nullptr, "color/attribute and the second function key changes the foreground.");
    help_row(s, nullptr, nullptr);
    help_row(s, "F1-F2", "Upper case text for the MAIN SCREEN");
    help_row(s, "F3-F4", "Upper case text for the SHOWALL/GLOBAL SCREEN");
    help_row(s, "F5-F6", "Lower case text and borders");
    help_row(s, "F7-F8", "Highlight Bar");
    help_row(s, nullptr, nullptr);
    help_row(s, "ENTER", "Exit and keep changes");
    help_row(s, "ESC", "Exit and throw away changes");
    s.end();
    return s;
}

// Laid out once in a roomy image to learn the size, then again in one of
// exactly that size, which is all the program carries.
constexpr size_t ROOM = 1024;
constexpr size_t MOCKUP_BYTES = build_mockup<ROOM>().size;
constexpr size_t HELP_BYTES = build_help<ROOM>().size;
constexpr ScriptImage<MOCKUP_BYTES> mockup = build_mockup<MOCKUP_BYTES>();
constexpr ScriptImage<HELP_BYTES> help = build_help<HELP_BYTES>();
// Fails the build if the second pass lays out a different number of bytes than the first one
// measured.
static_assert(mockup.size == MOCKUP_BYTES && help.size == HELP_BYTES);

// The key names in column 1 of the help rows, as help_row lays them out:
// the first of a pair from column 1, the second from column 4.
struct KeyName {
    uint8_t row, column, length, scan;
};
const KeyName key_names[] = {
    {18, 1, 2, SCAN_F1}, {18, 4, 2, SCAN_F2}, {19, 1, 2, SCAN_F3}, {19, 4, 2, SCAN_F4},   {20, 1, 2, SCAN_F5},
    {20, 4, 2, SCAN_F6}, {21, 1, 2, SCAN_F7}, {21, 4, 2, SCAN_F8}, {23, 1, 5, SCAN_ENTER}, {24, 1, 3, SCAN_ESC},
};

}  // namespace

uint8_t colour_help_key(uint8_t row, uint8_t column) {
    // The end of a name is exclusive: on row 18 columns 1 and 2 give F1, column 3, the dash, gives
    // 0, and columns 4 and 5 give F2.
    for (const KeyName& name : key_names)
        if (row == name.row && column >= name.column && column < name.column + name.length) return name.scan;
    return 0;
}

// The images have static storage, so these pointers stay valid for the whole run.
const uint8_t* const colour_mockup_script = mockup.bytes;
const uint8_t* const colour_help_script = help.bytes;
