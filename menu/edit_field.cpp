/*
 * Edits text at its end only, keeping buffer and screen in step until Enter; the buffer stays
 * NUL-terminated after each key.
 */
#include "menu/menu.h"
#include "screen/input.h"
#include "screen/output.h"
#include "screen/video_state.h"

// Types in the attribute selected last, which after show_menu is the prompt's.
void edit_field(uint8_t row, uint8_t column, uint8_t* buffer, int16_t max_length) {
    set_position(row, column);
    put_string(buffer);
    show_cursor();
    int16_t length = 0;
    while (buffer[length] != 0) ++length;

    for (;;) {
        const uint8_t ch = key_char(wait_key());
        // Spaces are not accepted. The buffer needs max_length + 1 bytes, for the NUL.
        if (ch > ' ' && length < max_length) {
            buffer[length] = ch;
            ++length;
            buffer[length] = 0;
            put_char(ch);
        } else if (ch == CHAR_BACKSPACE && length > 0) {
            // The last character's cell: column 10 and length 3 give 12.
            const uint8_t last = static_cast<uint8_t>(column + length - 1);
            set_position(row, last);
            put_char(' ');
            set_position(row, last);
            --length;
            buffer[length] = 0;
        }
        if (ch == CHAR_ENTER) {
            hide_cursor();
            return;
        }
    }
}
