/*
 * Both functions on a cell handle its two bytes together, and while stale is set the bytes in sent
 * are never compared.
 */
#include "platform/terminal/render/shown_screen.h"

#include <string.h>

void shown_screen_clear(ShownScreen* screen) {
    cell_page_clear(&screen->wanted);
    screen->stale = true;
}

bool shown_cell_changed(const ShownScreen& screen, size_t cell) {
    return screen.stale || memcmp(screen.wanted.bytes + cell * 2, screen.sent.bytes + cell * 2, 2) != 0;
}

void shown_cell_sent(ShownScreen* screen, size_t cell) {
    memcpy(screen->sent.bytes + cell * 2, screen->wanted.bytes + cell * 2, 2);
}
