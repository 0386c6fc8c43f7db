#include "menu/menu.h"

uint16_t select_loop(Menu* menu) {
    for (;;) {
        const KeyCode key = wait_key();
        if (key_char(key) == CHAR_ESC) return 0;  // Esc: the menu is left as it was
        const uint8_t before = menu->current;
        handle_menu_key(menu, key);
        // Only the two items whose state changed are drawn again.
        if (menu->result & RESULT_MOVED) {
            draw_menu_item(menu, before);
            draw_menu_item(menu, menu->current);
        }
        if (menu->result & RESULT_CHOSEN) return menu->value;
    }
}
