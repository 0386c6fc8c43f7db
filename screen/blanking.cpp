/*
 * Clears the screen or the rest of a row by writing runs of blanks.
 */
#include "screen/output.h"
#include "screen/script.h"
#include "screen/video_state.h"

void put_blanks(uint16_t count) { put_char_run(BLANK_CHAR, count); }

void clear_screen() {
    set_position(1, 1);
    put_blanks(SCREEN_CELLS);
}

void blank_screen() {
    select_attribute(0);
    clear_screen();
}

// Column 80 gives 81 - 80 = 1 blank, column 1 a full row.
void clear_to_end_of_row() { put_blanks(static_cast<uint16_t>(SCREEN_COLUMNS + 1 - get_position().column)); }
