// A stand-in for the program that drives the terminal host through the
// platform operations alone, for the pseudo-terminal tests and benchmarks.
//
//   terminal_driver MODE [KEY_LOG]
//   echo       glyph table, then every key shown on row 24 (and appended to
//              KEY_LOG as hex); q ends with 0
//   highlight  six 38-cell items, Up/Down move the bar by rewriting two rows
//   box        a message box, then exit 1 at once (like a failed start)
//   blank      a blank screen, cursor shown at row 24, exit 0
//   rows       every row numbered across its width, q ends with 0
//   crash      draws, then aborts
//   none       exit 0 without touching the terminal
//   mouse-query  asks for a mouse driver and its wheel before the screen is
//              used: exit 0 when both answer no, 3 otherwise
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <cstdint>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/video.h"

namespace {

uint16_t segment = SEGMENT_COLOUR;
FILE* key_log = nullptr;

void start() {
    uint8_t mode = bios_get_video_mode();
    if (mode == MODE_MONO) {
        segment = SEGMENT_MONO;
    } else if (mode != MODE_CO80) {
        bios_set_video_mode(MODE_CO80);
    }
    bios_select_page(0);
}

void put(int row, int column, const char* text, uint8_t attribute) {
    for (int i = 0; text[i] != 0; ++i)
        video_store(segment, static_cast<uint16_t>((row * SCREEN_COLUMNS + column + i) * 2),
                    static_cast<uint16_t>(attribute << 8 | static_cast<uint8_t>(text[i])));
}

void clear(uint8_t attribute) { video_fill(segment, 0, static_cast<uint16_t>(attribute << 8 | ' '), SCREEN_CELLS); }

void hide_cursor() { bios_set_cursor_shape(CURSOR_SHAPE_OFF); }

void show_cursor(int row, int column) {
    bios_set_cursor_position(0, static_cast<uint8_t>(row), static_cast<uint8_t>(column));
    bios_set_cursor_shape(CURSOR_SHAPE_ON);
}

uint16_t wait_key() {
    for (;;) {
        if (!bios_key_waiting()) continue;
        uint16_t key = bios_read_key();
        if (key != 0) return key;
    }
}

void echo() {
    clear(0x07);
    put(0, 0, "Glyphs:", 0x0F);
    for (int code = 0; code < 256; ++code)
        video_store(segment, static_cast<uint16_t>(((1 + code / 64) * SCREEN_COLUMNS + code % 64) * 2),
                    static_cast<uint16_t>(0x0700 | code));
    // Every attribute byte once, with the letter A.
    for (int attribute = 0; attribute < 256; ++attribute)
        video_store(segment, static_cast<uint16_t>(((6 + attribute / 64) * SCREEN_COLUMNS + attribute % 64) * 2),
                    static_cast<uint16_t>(attribute << 8 | 'A'));
    put(23, 0, "Keys:", 0x0E);
    show_cursor(23, 6);
    for (;;) {
        uint16_t key = wait_key();
        char text[16];
        snprintf(text, sizeof text, "%04X", key);
        put(23, 6, text, 0x0E);
        if (key_log != nullptr) {
            fprintf(key_log, "%s\n", text);
            fflush(key_log);
        }
        if (key == us_key_code('q')) {
            clear(0x07);
            show_cursor(23, 0);
            process_exit(0);
        }
    }
}

void draw_item(int item, bool highlighted) {
    char text[64];
    snprintf(text, sizeof text, " Menu item number %d                    ", item + 1);
    text[38] = 0;
    put(7 + 2 * item, 22, text, highlighted ? 0x70 : 0x0E);
}

void highlight() {
    clear(0x0E);
    hide_cursor();
    int current = 0;
    for (int item = 0; item < 6; ++item) draw_item(item, item == current);
    for (;;) {
        uint16_t key = wait_key();
        int next = current;
        if (key_scan(key) == SCAN_DOWN) next = (current + 1) % 6;
        if (key_scan(key) == SCAN_UP) next = (current + 5) % 6;
        if (key == us_key_code('q')) process_exit(0);
        if (next == current) continue;
        draw_item(current, false);
        draw_item(next, true);
        current = next;
    }
}

void draw_box() {
    clear(0x0E);
    hide_cursor();
    put(10, 12,
        "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
        "\xCD\xCD\xCD\xCD\xBB",
        0x0E);
    put(11, 12, "\xBA Can't open PELKO.COM file. \xBA", 0x0E);
    put(12, 12,
        "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
        "\xCD\xCD\xCD\xCD\xBC",
        0x0E);
    show_cursor(23, 0);
}

void box() {
    draw_box();
    process_exit(1);
}

void blank() {
    clear(0x0E);
    hide_cursor();
    put(0, 0, "drawn, then blanked", 0x0E);
    clear(0x0E);
    show_cursor(23, 0);
    process_exit(0);
}

void rows() {
    clear(0x07);
    hide_cursor();
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        char text[SCREEN_COLUMNS + 1];
        for (int column = 0; column < SCREEN_COLUMNS; ++column) text[column] = static_cast<char>('0' + column % 10);
        text[SCREEN_COLUMNS] = 0;
        char label[8];
        snprintf(label, sizeof label, "R%02d", row + 1);
        memcpy(text, label, 3);
        put(row, 0, text, 0x07);
    }
    for (;;)
        if (wait_key() == us_key_code('q')) process_exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "echo";
    if (argc > 2) key_log = fopen(argv[2], "a");
    if (strcmp(mode, "none") == 0) process_exit(0);
    if (strcmp(mode, "mouse-query") == 0) process_exit(mouse_driver_installed() || mouse_wheel_api() ? 3 : 0);
    start();
    if (strcmp(mode, "highlight") == 0) highlight();
    if (strcmp(mode, "box") == 0) box();
    if (strcmp(mode, "blank") == 0) blank();
    if (strcmp(mode, "rows") == 0) rows();
    if (strcmp(mode, "crash") == 0) {
        draw_box();
        bios_key_waiting();  // the box is on the screen
        abort();
    }
    echo();
}
